/*
 * Moves the player between screens by activating the target's game object, with the sound and the
 * banner change that go with it. The screens are found through Built and BuiltScreen, and the only
 * state kept here is PreviousForm, which OnBack reads. Most operations are a short fixed sequence;
 * ToPromotedGame alone first looks at what is on the screen and chooses between two ways of
 * showing a description.
 */
#include "screens/forms_helper.h"

#include <string>
#include <vector>

#include "core/audio_players.h"
#include "core/google_ads.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "forms/form.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/system/desktop.h"
#include "platform/ui/screen_root.h"
#include "screens/game_description.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "screens/results.h"
#include "screens/select_game.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

void Show(Form& screen) {
    screen.gameObject().SetActive(true);
}

}  // namespace

void FormsHelper::ToGame(const GameRecord& game) {
    // The screen is active before the game opens on it, and a screen that was not built throws
    // before the game is touched.
    Show(BuiltScreen(game));
    PlayEffect(SoundClips::StartLvl);
    game.open();
    BannerOn();
}

void FormsHelper::ToSelectGame() {
    Show(Built<SelectGame>());
    PlayEffect(SoundClips::Click);
    BannerOn();
}

void FormsHelper::ToResults() {
    Show(Built<Results>());
    PlayEffect(SoundClips::Click);
    BannerOn();
}

void FormsHelper::ToMenu() {
    Show(Built<Menu>());
    PlayEffect(SoundClips::GoToMenu);
    BannerOn();
}

void FormsHelper::ToPauseMenu() {
    PlayEffect(SoundClips::GoToMenu);
    Show(Built<PauseMenu>());
    platform::Log::Debug("PAUSE");
    BannerOff();
}

void FormsHelper::ToHome() {
    Show(Built<Lobby>());
    PlayEffect(SoundClips::GoToMenu);
    BannerOff();
}

void FormsHelper::ToGameDescription() {
    Show(Built<GameDescription>());
}

void FormsHelper::ToPromotedGame(std::string_view name) {
    const GameRecord* promoted = GameRegistry::Find(name);
    if (!promoted) {
        platform::Log::Error("An advert promotes a game the shell does not know: " +
                             std::string(name));
        return;
    }
    GameDescription& description = Built<GameDescription>();
    // Every screen this may open is known before anything changes.
    BuiltScreen(*promoted);
    Built<SelectGame>();
    const std::vector<platform::GameObject*> shown =
        platform::ShownScreens(description.gameObject().scene());
    const platform::GameObject* top = shown.empty() ? nullptr : shown.front();
    const GameRecord* playing = GameRegistry::Shown();
    // A game's screen can be shown with another above it, so the game counts as in play only when
    // its own screen is on top.
    const bool inPlay = playing && top == &BuiltScreen(*playing).gameObject();
    // Over any other screen the slides run as a slide show, which closes by itself and starts no
    // game.
    if (!inPlay && top != &Built<SelectGame>().gameObject()) {
        description.ShowPromoted(promoted->name);
        return;
    }
    if (inPlay) {
        // The level is closed before its screen is hidden, and the selection then takes its place
        // under the description. When the selection is already on top, this step is skipped.
        playing->close();
        BuiltScreen(*playing).gameObject().SetActive(false);
        ToSelectGame();
    }
    // Both are set before the description is shown: its slides are drawn on showing, and its last
    // click opens the game given here.
    description.SetGameName(promoted->name);
    description.SetGame(*promoted);
    ToGameDescription();
}

void FormsHelper::ToMoreGames() {
    if (Helper::GetMoreGamesLink().empty()) {
        platform::Log::Error("The configuration names no page of more games");
    } else {
        platform::Desktop::OpenAddress(Helper::GetMoreGamesLink());
    }
    PlayEffect(SoundClips::Click);
}

void FormsHelper::OnBack() {
    // Without a previous screen only the sound plays.
    if (PreviousForm) {
        Show(*PreviousForm);
    }
    PlayEffect(SoundClips::GoToMenu);
}

void FormsHelper::ClosePause() {
    // The screen to return to is shown before the pause menu is hidden, so the pause menu covers
    // the change.
    OnBack();
    Built<PauseMenu>().gameObject().SetActive(false);
}

void FormsHelper::CloseGame() {
    if (const GameRecord* game = GameRegistry::Shown()) {
        game->close();
    }
}

void FormsHelper::BannerOn() {
    // There may be no banner view, and then there is nothing to show or hide.
    if (GoogleAds::bannerView) {
        GoogleAds::bannerView->Show();
    }
}

void FormsHelper::BannerOff() {
    if (GoogleAds::bannerView) {
        GoogleAds::bannerView->Hide();
    }
}

}  // namespace trio
