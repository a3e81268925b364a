/*
 * Offers the ways on from a lost level. ShowForm sets the price and activates the screen; both
 * kinds of save end in ReplayLostLevel, while a restart goes through RestartLevel, which ends the
 * run first. The video path spans many frames: the click clears the shared GoogleAds flags, starts
 * the video and sets viewRewardVideo, then Frame polls until the closed flag appears and
 * OnRewardedVideoClosed decides the outcome.
 */
#include "screens/level_failed.h"

#include "core/audio_players.h"
#include "core/events.h"
#include "core/google_ads.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/restarts.h"
#include "widgets/game_registry.h"

namespace trio {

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
        // Shown with no game beneath (by a developer), the screen speaks of the game it was given.
        const GameRecord* game = GameRegistry::Shown();
        // Asked at a showing and kept, so that Frame can test the answer on every frame without
        // asking the helper again.
        canWatchVideo = Helper::Game::CanWatchRewardedVideo(game ? game->name : openedGame);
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
    // Still null until Start has found the button.
    if (FreeSaveMe) {
        const auto& video = GoogleAds::rewardBasedVideoAd;
        // The offer needs the game's allowance, an ad object and a loaded video together. A video
        // that finishes loading while the screen is open therefore enables the button on the next
        // frame, without a new showing.
        const bool offered = canWatchVideo && video && video->IsLoaded();
        // Unchanged, the button is left alone: nothing to redraw.
        if (FreeSaveMe->interactable() != offered) {
            FreeSaveMe->SetInteractable(offered);
        }
    }
}

void LevelFailed::ShowForm(std::string_view game) {
    PlayEffect(SoundClips::TimeOver2);
    // Stored before the screen is activated, so that the name is in place when OnShown falls back
    // on it.
    openedGame = game;
    // A start step that failed on a broken description left the elements unknown.
    if (FreeSaveMe && savePrice) {
        // A first value from the game's allowance alone; Frame then corrects it by whether a video
        // is loaded.
        FreeSaveMe->SetInteractable(Helper::Game::CanWatchRewardedVideo(game));
        savePrice->SetText(std::to_string(Helper::Game::GetPriceLevelSave(game)));
    }
    gameObject().SetActive(true);
}

void LevelFailed::OnRewardedVideoClosed() {
    // Cleared, and the buttons released, before the early return below: a video closed without a
    // reward leaves the screen working, and Frame goes back to updating the offer.
    viewRewardVideo = false;
    SetButtonsFixed(false);
    const GameRecord* game = GameRegistry::Shown();
    if (!GoogleAds::Rewarded || !game) {
        return;
    }
    // Reached only with a reward, so a video broken off does not count as a viewing.
    Helper::Game::AddViewRewardedVideo(game->name);
    ReplayLostLevel(*game);
    gameObject().SetActive(false);
}

void LevelFailed::ReplayLostLevel(const GameRecord& game) {
    // `restart` may be empty; the game is then just opened again. Unlike RestartLevel, this
    // neither calls endRun nor resets the viewed videos.
    if (game.restart) {
        game.restart();
    }
    FormsHelper::ToGame(game);
}

void LevelFailed::SetButtonsFixed(bool fixed) {
    for (const auto& [name, object] : objects) {
        // Buttons are picked by "btn" anywhere in the element's name; a button named otherwise
        // keeps its state.
        if (auto* button = object->GetBehaviour<platform::Button>();
            button && name.find("btn") != std::string::npos) {
            fixed ? Helper::FixButton(*button) : Helper::UnfixButton(*button);
        }
    }
}

void LevelFailed::OnClickSaveMe() {
    const int price = Helper::Game::GetPriceLevelSave(openedGame);
    const int balance = Helper::GetBalance();
    const GameRecord* game = GameRegistry::Shown();
    // The balance may fall to exactly zero: 3 keys at a price of 3 leave 0 and pass, while 2 keys
    // give -1 and the click does nothing, not even a sound.
    if (balance - price < 0 || !game) {
        return;
    }
    // The new balance is stored before the message goes out, so a listener that reads it gets the
    // reduced amount.
    Helper::SetBalance(balance - price);
    Messanger::SendMessage(Events::UpdateBalance);
    Helper::Game::AddNumberSaveLevelWithKeys(game->name);
    ReplayLostLevel(*game);
    gameObject().SetActive(false);
    PlayEffect(SoundClips::Click);
}

void LevelFailed::OnClickFreeSaveMe() {
    PlayEffect(SoundClips::Click);
    SetButtonsFixed(true);
    // Both flags are shared statics and may still hold the result of an earlier video. They are
    // cleared before Show, or Frame could take that old closing for this one's.
    GoogleAds::Rewarded = false;
    GoogleAds::RewardedVideoClosed = false;
    if (GoogleAds::rewardBasedVideoAd) {
        GoogleAds::rewardBasedVideoAd->Show();
    }
    viewRewardVideo = true;
    if (const GameRecord* game = GameRegistry::Shown(); game && game->covered) {
        game->covered();
    }
}

void LevelFailed::OnClickRestart() {
    GrantKeyWhenNone();
    PlayEffect(SoundClips::Click);
    if (const GameRecord* game = GameRegistry::Shown()) {
        // RestartLevel ends the lost run before starting anew, so nothing more is done to the game
        // here.
        RestartLevel(*game);
    }
    gameObject().SetActive(false);
}

void LevelFailed::OnClickToSelectGame() {
    GrantKeyWhenNone();
    // The record is fetched once, before the screens change, and the same pointer then serves to
    // end the run and to hide the game's screen.
    if (const GameRecord* game = GameRegistry::Shown()) {
        FormsHelper::ToSelectGame();
        game->endRun();
        BuiltScreen(*game).gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

}  // namespace trio
