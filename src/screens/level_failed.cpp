/*
 * Offers a way on after a lost level and applies its cost. A game calls ShowForm with its key,
 * which fixes the price of a paid save; the other decisions go by whichever game is shown
 * underneath, so that game must stay active. A free save runs over several frames: the click
 * starts the video and sets viewRewardVideo, Frame waits for the closing flag in GoogleAds, and
 * OnRewardedVideoClosed replays the level if the reward was earned. Restarting and leaving for the
 * selection both end the run with the game's consequences, which the two saves skip.
 */
#include "screens/level_failed.h"

#include "core/audio_players.h"
#include "core/events.h"
#include "core/google_ads.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "forms/form_registry.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/restarts.h"

namespace trio {
namespace {

// The game under the screen: the sudoku, else the pairs game, else the survival game.
std::string_view ShownGame() {
    if (Shown(SudokuGame::I)) {
        return SudokuGame::GameName;
    }
    if (Shown(SparaGame::I)) {
        return SparaGame::GameName;
    }
    // Also the answer when no game is shown, so the callers treat that case as survival.
    return SurvivGame::GameName;
}

}  // namespace

void LevelFailed::Register() {
    FormRegistry::RegisterForm<LevelFailed>(
        "LevelFailed", {{"OnClickSaveMe", &LevelFailed::OnClickSaveMe},
                        {"OnClickFreeSaveMe", &LevelFailed::OnClickFreeSaveMe},
                        {"OnClickRestart", &LevelFailed::OnClickRestart},
                        {"OnClickToSelectGame", &LevelFailed::OnClickToSelectGame}});
}

void LevelFailed::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&LevelFailed::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&LevelFailed::OnSwitchLanguage>(this));
}

void LevelFailed::Start() {
    OnSwitchLanguage({});
    FreeSaveMe = &GetElement<platform::Button>("btnFreeSaveMe");
    savePrice = &GetElement<platform::Text>("txtSaveMePrice");
    Started = true;
}

void LevelFailed::OnShown() {
    if (Started) {
        // Asks about the game on show, not openedGame, so the game's own screen has to be active
        // before this one opens.
        canWatchVideo = Helper::Game::CanWatchRewardedVideo(ShownGame());
    }
}

void LevelFailed::Frame() {
    // While a video plays, its closing decides; the buttons wait for it.
    if (viewRewardVideo) {
        if (GoogleAds::RewardedVideoClosed) {
            OnRewardedVideoClosed();
        }
        return;
    }
    if (FreeSaveMe) {
        const auto& video = GoogleAds::rewardBasedVideoAd;
        // A video can finish loading while the screen is open, so the offer is worked out again on
        // each frame: the game must still allow a video and one must be loaded.
        const bool offered = canWatchVideo && video && video->IsLoaded();
        // Unchanged, the button is left alone: nothing to redraw.
        if (FreeSaveMe->interactable() != offered) {
            FreeSaveMe->SetInteractable(offered);
        }
    }
}

void LevelFailed::ShowForm(std::string_view game) {
    PlayEffect(SoundClips::TimeOver2);
    if (SurvivGame::I) {
        SurvivGame::I->needDestroyFragments = false;
    }
    openedGame = game;
    // A start step that failed on a broken description left the elements unknown.
    if (FreeSaveMe && savePrice) {
        // Only a first value: Frame takes the offer back while no video is loaded.
        FreeSaveMe->SetInteractable(Helper::Game::CanWatchRewardedVideo(game));
        savePrice->SetText(std::to_string(Helper::Game::GetPriceLevelSave(game)));
    }
    gameObject().SetActive(true);
}

void LevelFailed::OnRewardedVideoClosed() {
    // Cleared whether or not the reward was earned, so that Frame returns to updating the free
    // save.
    viewRewardVideo = false;
    SetButtonsFixed(false);
    // Without the reward nothing is counted or replayed, and the screen stays up with its buttons
    // working again.
    if (!GoogleAds::Rewarded) {
        return;
    }
    const std::string_view game = ShownGame();
    Helper::Game::AddViewRewardedVideo(game);
    if (game == SudokuGame::GameName) {
        // This branch is taken only with the sudoku screen shown, so playing the level is enough.
        Built<SudokuGame>().PlaySudoku();
    } else if (game == SparaGame::GameName) {
        FormsHelper::ToSparaGame();
    } else {
        FormsHelper::ToSurvivGame();
    }
    gameObject().SetActive(false);
}

void LevelFailed::SetButtonsFixed(bool fixed) {
    for (const auto& [name, object] : objects) {
        // An object takes part if it has a Button behaviour and "btn" occurs anywhere in its name.
        // A button named otherwise would keep working during a video.
        if (auto* button = object->GetBehaviour<platform::Button>();
            button && name.find("btn") != std::string::npos) {
            fixed ? Helper::FixButton(*button) : Helper::UnfixButton(*button);
        }
    }
}

void LevelFailed::OnClickSaveMe() {
    // Read before AddNumberSaveLevelWithKeys counts this save, so the charge is for the save that
    // ShowForm priced, not the one after it.
    const int price = Helper::Game::GetPriceLevelSave(openedGame);
    const int balance = Helper::GetBalance();
    // A balance equal to the price is enough: 5 - 5 is 0 and passes, while 3 - 5 is -2 and leaves
    // balance and game untouched.
    if (balance - price < 0) {
        return;
    }
    Helper::SetBalance(balance - price);
    Messanger::SendMessage(Events::UpdateBalance);
    const std::string_view game = ShownGame();
    Helper::Game::AddNumberSaveLevelWithKeys(game);
    if (game == SudokuGame::GameName) {
        Built<SudokuGame>().PlaySudoku();
    } else if (game == SparaGame::GameName) {
        Built<SparaGame>().RestartGame();
        FormsHelper::ToSparaGame();
    } else {
        SurvivGame& survival = Built<SurvivGame>();
        survival.RestartGame();
        FormsHelper::ToSurvivGame();
        // Set last, so it holds whatever restarting and showing the game did to the flag.
        survival.needDestroyFragments = false;
    }
    gameObject().SetActive(false);
    PlayEffect(SoundClips::Click);
}

void LevelFailed::OnClickFreeSaveMe() {
    PlayEffect(SoundClips::Click);
    SetButtonsFixed(true);
    // Both flags are cleared before Show, so the result of an earlier video cannot be taken for
    // this one.
    GoogleAds::Rewarded = false;
    GoogleAds::RewardedVideoClosed = false;
    if (GoogleAds::rewardBasedVideoAd) {
        GoogleAds::rewardBasedVideoAd->Show();
    }
    // From here on Frame leaves the free save alone and waits for RewardedVideoClosed.
    viewRewardVideo = true;
    if (SurvivGame::I) {
        SurvivGame::I->needDestroyFragments = true;
    }
}

void LevelFailed::OnClickRestart() {
    GrantKeyWhenNone();
    PlayEffect(SoundClips::Click);
    if (Shown(SurvivGame::I)) {
        RestartSurvivalRun();
    } else if (Shown(SparaGame::I)) {
        SparaGame& pairs = *SparaGame::I;
        // The consequences come before RestartGame, so they fall on the lost game and not on the
        // new one.
        RunIfSet(pairs.GameOverCommands);
        pairs.RestartGame();
        // A new run resets the record of watched videos, which neither kind of save does.
        Helper::Game::ResetViewRewardedVideo(SparaGame::GameName);
        pairs.StartGame();
        FormsHelper::ToSparaGame();
    } else if (Shown(SudokuGame::I)) {
        SudokuGame& sudoku = *SudokuGame::I;
        RunIfSet(sudoku.GameOverCommands);
        sudoku.PlaySudoku();
        Helper::Game::ResetViewRewardedVideo(SudokuGame::GameName);
        FormsHelper::ToSudokuGame();
    }
    gameObject().SetActive(false);
}

void LevelFailed::OnClickToSelectGame() {
    GrantKeyWhenNone();
    // The game under the screen: the sudoku, else the survival game, else the pairs game.
    Form* game = nullptr;
    // Assigned in the same branches as game, so it is set whenever game is.
    std::function<void()>* gameOverCommands = nullptr;
    if (Shown(SudokuGame::I)) {
        game = SudokuGame::I;
        gameOverCommands = &SudokuGame::I->GameOverCommands;
    } else if (Shown(SurvivGame::I)) {
        game = SurvivGame::I;
        gameOverCommands = &SurvivGame::I->GameOverCommands;
    } else if (Shown(SparaGame::I)) {
        game = SparaGame::I;
        gameOverCommands = &SparaGame::I->GameOverCommands;
    }
    if (game) {
        // Goes first because it throws if the selection was not built; the commands have then not
        // run and the game is still on screen.
        FormsHelper::ToSelectGame();
        RunIfSet(*gameOverCommands);
        game->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

}  // namespace trio
