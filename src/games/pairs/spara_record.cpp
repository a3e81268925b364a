// The pairs game as the shell sees it: its screen's registration and its record of operations.
#include "forms/form_registry.h"
#include "games/pairs/register.h"
#include "games/pairs/spara_card.h"
#include "games/pairs/spara_game.h"
#include "platform/scene/game_object.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

constexpr int kTutorialSlides[] = {2};

// What a player sees of the board: a face-down card shows no kind.
nlohmann::ordered_json Describe() {
    const SparaGame& game = *SparaGame::I;
    nlohmann::ordered_json section;
    section["level"] = game.level();
    section["score"] = game.score();
    section["errors"] = game.errors();
    section["cards"] = nlohmann::ordered_json::array();
    for (const SparaCard* card : game.cards()) {
        using State = SparaCard::State;
        const State state = card->state();
        nlohmann::ordered_json described;
        described["name"] = card->gameObject().name();
        described["state"] = state == State::Down ? "down" : state == State::Up ? "up" : "matched";
        // The value -1 stands for a hidden kind and cannot be mistaken for a real one, since kinds
        // start at 0.
        described["kind"] = state == State::Down ? -1 : card->kind();
        section["cards"].push_back(described);
    }
    return section;
}

const GameRecord kPairs = {
    .name = SparaGame::GameName,
    .className = SparaGame::className,
    .section = "pairs",
    .tutorialSlides = kTutorialSlides,
    .screen = []() -> Form* { return SparaGame::I; },
    .open = [] { SparaGame::I->StartGame(); },
    .resume = [] { SparaGame::I->Resume(); },
    .restart = [] { SparaGame::I->RestartGame(); },
    .next =
        [](Form& outcome) {
            // The win flag is set by these commands, so they run before the run moves on. The
            // outcome form is then hidden ahead of NextLevel, because the new cards are face up
            // only for a few seconds from the level's start.
            RunIfSet(SparaGame::I->GameWinCommands);
            outcome.gameObject().SetActive(false);
            SparaGame::I->NextLevel();
        },
    .saveAndLeave = [] { SparaGame::I->SaveResults(); },
    .close = [] { SparaGame::I->CloseGame(); },
    .endRun = [] { RunIfSet(SparaGame::I->GameOverCommands); },
    .covered = nullptr,
    .describe = &Describe,
    .keys = [](std::span<const platform::Input::Key> keys,
               FocusRing& ring) { SparaGame::I->OnKeys(keys, ring); },
};

}  // namespace

// Pairs the name of the handler with its method, so renaming the method leaves the string as it
// was. kPairs has static storage and lives as long as the program, so a reference to it stays
// valid.
void games::RegisterPairs() {
    FormRegistry::RegisterForm<SparaGame>("SparaGame",
                                          {{"OnClickToPauseMenu", &SparaGame::OnClickToPauseMenu}});
    GameRegistry::Register(kPairs);
}

}  // namespace trio
