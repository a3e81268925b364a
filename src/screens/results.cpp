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
#include "screens/leaderboard.h"

namespace trio {
namespace {

std::string Label(std::string_view name) {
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
    subscriptions_.Subscribe(Events::ReloadScore, Handler::Of<&Results::OnReloadScore>(this));
}

void Results::Start() {
    textSurvivLevel = &GetElement<platform::Text>("txtSurvivLevel");
    textSurvivScore = &GetElement<platform::Text>("txtSurvivBestScore");
    textSparaLevel = &GetElement<platform::Text>("txtSparaLevel");
    textSparaScore = &GetElement<platform::Text>("txtSparaBestScore");
    textSudokuLevel = &GetElement<platform::Text>("txtSudokuLevel");
    textSudokuScore = &GetElement<platform::Text>("txtSudokuBestScore");
    OnSwitchLanguage({});
    Started = true;
}

void Results::OnShown() {
    OnReloadScore({});
}

void Results::Frame() {
    // The leaderboard over the records takes the back key for itself.
    const bool leaderboardShown = Leaderboard::I && BackKey::WasShown(*Leaderboard::I);
    if (BackKey::ReleasedOn(*this) && !leaderboardShown) {
        OnClickToHome();
    }
}

void Results::OnReloadScore(const MessageArg&) {
    SetSurvivGame();
    SetSparaGame();
    SetSudokuGame();
}

void Results::SetGame(std::string_view game, platform::Text* levelText, platform::Text* scoreText,
                      std::string_view element) {
    if (!levelText || !scoreText) {
        return;
    }
    const std::string prefix = "txt" + std::string(element);
    // The label and the number follow each other directly: a separator belongs in the label.
    levelText->SetText(Label(prefix + "Level") + std::to_string(Helper::Game::GetBestLevel(game)));
    scoreText->SetText(Label(prefix + "BestScore") +
                       std::to_string(Helper::Game::GetBestScore(game)));
}

void Results::OpenRating(std::string_view game) {
    platform::GamesServices* services = platform::GamesServices::Current();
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
