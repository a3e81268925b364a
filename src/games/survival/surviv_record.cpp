// The survival game as the shell sees it: its screen's registration and its record of
// operations.
#include "forms/form_registry.h"
#include "games/survival/register.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

constexpr int kTutorialSlides[] = {3};

// The level as the player sees it: its rows bottom first (x from the playfield's left edge,
// width in pixels, emoji left), the moving row's direction and speed, the thorns' slots and the
// fragments of shattered emoji still falling or lying.
nlohmann::ordered_json Describe() {
    const SurvivGame& game = *SurvivGame::I;
    nlohmann::ordered_json section;
    section["level"] = game.level();
    section["score"] = game.score();
    section["rows"] = nlohmann::ordered_json::array();
    for (const platform::GameObject* row : game.rows()) {
        const platform::RectTransform& rect = *row->rectTransform();
        section["rows"].push_back({{"x", rect.anchoredPosition().x},
                                   {"width", rect.size().x},
                                   {"count", RowEmoji::Shown(*row).size()}});
    }
    section["direction"] = game.randDirection();
    section["speed"] = game.randSpeed();
    section["thorns"] = game.numbersRowThorns();
    section["fragments"] = game.LiveFragments();
    return section;
}

const GameRecord kSurvival = {
    .name = SurvivGame::GameName,
    .className = SurvivGame::className,
    .section = "survival",
    .tutorialSlides = kTutorialSlides,
    .screen = []() -> Form* { return SurvivGame::I; },
    .open = [] { SurvivGame::I->StartGame(); },
    .resume = [] { SurvivGame::I->Resume(); },
    .restart = [] { SurvivGame::I->RestartGame(); },
    .next =
        [](Form& outcome) {
            RunIfSet(SurvivGame::I->GameWinCommands);
            outcome.gameObject().SetActive(false);
            SurvivGame::I->NextLevel();
        },
    .saveAndLeave = [] { SurvivGame::I->SaveResults(); },
    .close = [] { SurvivGame::I->CloseGame(); },
    .endRun = [] { RunIfSet(SurvivGame::I->GameOverCommands); },
    // The video hides the level: its falling pieces go rather than land unseen.
    .covered = [] { SurvivGame::I->LetFragmentsGo(); },
    .describe = &Describe,
    .keys = nullptr,
};

}  // namespace

void games::RegisterSurvival() {
    FormRegistry::RegisterForm<SurvivGame>(
        "SurvivGame", {{"OnClickToPauseMenu", &SurvivGame::OnClickToPauseMenu}});
    GameRegistry::Register(kSurvival);
}

}  // namespace trio
