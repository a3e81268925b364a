#include "screens/level_failed.h"

#include "core/audio_players.h"
#include "core/google_ads.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "forms/form_registry.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

template <class Game>
bool IsShown() {
    return Game::I && Game::I->gameObject().activeInHierarchy();
}

// The game under the screen: the sudoku, else the pairs game, else the survival game.
std::string_view ShownGame() {
    if (IsShown<SudokuGame>()) {
        return SudokuGame::GameName;
    }
    if (IsShown<SparaGame>()) {
        return SparaGame::GameName;
    }
    return SurvivGame::GameName;
}

}  // namespace

void LevelFailed::Register() {
    FormRegistry::RegisterForm<LevelFailed>("LevelFailed");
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
        canWatchVideo = Helper::Game::CanWatchRewardedVideo(ShownGame());
    }
}

void LevelFailed::Frame() {
    // While a video plays, its closing decides; the buttons wait for it.
    if (!viewRewardVideo && FreeSaveMe) {
        const auto& video = GoogleAds::rewardBasedVideoAd;
        const bool offered = canWatchVideo && video && video->IsLoaded();
        // Unchanged, the button is left alone: nothing to redraw.
        if (FreeSaveMe->interactable() != offered) {
            FreeSaveMe->SetInteractable(offered);
        }
    }
}

void LevelFailed::ShowForm(std::string_view game) {
    PlayEffect(SoundClips::TimeOver2);
    openedGame = game;
    // A start step that failed on a broken description left the elements unknown.
    if (FreeSaveMe && savePrice) {
        FreeSaveMe->SetInteractable(Helper::Game::CanWatchRewardedVideo(game));
        savePrice->SetText(std::to_string(Helper::Game::GetPriceLevelSave(game)));
    }
    gameObject().SetActive(true);
}

}  // namespace trio
