/*
 * Lists the best level and score of each registered game and opens leaderboards. Start makes one
 * entry per record in GameRegistry, deriving the names of its two texts from the screen's class
 * name. OnReloadScore then walks these entries and ShowRecords writes them, at each showing and
 * whenever the ReloadScore message arrives. A newly registered game needs no change to that loop,
 * but the screen must have its two texts.
 */
#include "screens/results.h"

#include <string>

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/games_services.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

std::string Label(std::string_view name) {
    // A missing string gives an empty label, so the number is shown alone.
    return LocalizationManager::GetString(Results::formKey, name).value_or("");
}

}  // namespace

void Results::Register() {
    FormRegistry::RegisterForm<Results>("Results",
                                        {{"OnClickToHome", &Results::OnClickToHome},
                                         {"OnClickSurviveRating", &Results::OnClickSurviveRating},
                                         {"OnClickSparaRating", &Results::OnClickSparaRating},
                                         {"OnClickSudokuRating", &Results::OnClickSudokuRating}});
}

void Results::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors, Handler::Of<&Results::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage, Handler::Of<&Results::OnSwitchLanguage>(this));
    // Lets the numbers be refreshed while the screen stays open, not only at a showing.
    subscriptions_.Subscribe(Events::ReloadScore, Handler::Of<&Results::OnReloadScore>(this));
}

void Results::Start() {
    constexpr std::string_view screens = "Forms.";
    constexpr std::string_view game = "Game";
    for (const GameRecord* record : GameRegistry::All()) {
        // "Forms.SurvivGame" loses its first six characters and becomes "SurvivGame"; the ending
        // "Game" is then cut, which leaves "Surviv" and the texts "txtSurvivLevel" and
        // "txtSurvivBestScore". The prefix is cut by length without being compared, so each
        // className must begin with "Forms."; a name shorter than that would make substr throw. A
        // class without the ending keeps its whole name.
        std::string element(record->className.substr(screens.size()));
        if (element.ends_with(game)) {
            element.resize(element.size() - game.size());
        }
        games.push_back({record, element, &GetElement<platform::Text>("txt" + element + "Level"),
                         &GetElement<platform::Text>("txt" + element + "BestScore")});
    }
    OnSwitchLanguage({});
    Started = true;
}

void Results::OnShown() {
    OnReloadScore({});
}

void Results::Frame() {
    // Under the leaderboard, the back key is the leaderboard's.
    if (BackKey::ReleasedOn(*this)) {
        OnClickToHome();
    }
}

void Results::OnReloadScore(const MessageArg&) {
    // Empty until Start has filled it, so an earlier call writes nothing.
    for (const GameRecords& records : games) {
        ShowRecords(records);
    }
}

void Results::ShowRecords(const GameRecords& records) {
    const std::string prefix = "txt" + records.element;
    const std::string_view game = records.game->name;
    // The label and the number follow each other directly: a separator belongs in the label.
    records.level->SetText(Label(prefix + "Level") +
                           std::to_string(Helper::Game::GetBestLevel(game)));
    records.score->SetText(Label(prefix + "BestScore") +
                           std::to_string(Helper::Game::GetBestScore(game)));
}

void Results::OpenRating(std::string_view game) {
    platform::GamesServices* services = platform::GamesServices::Current();
    // With no services object or a player who is not signed in, the click only makes its sound.
    if (services && services->IsAuthenticated()) {
        services->ShowLeaderboardUI(Helper::GetLeaderboardId(game));
    }
    PlayEffect(SoundClips::Click);
}

void Results::OnClickToHome() {
    FormsHelper::ToHome();
    gameObject().SetActive(false);
}

}  // namespace trio
