/*
 * Runs the settings menu, mostly by handing each click to a shared helper. The labels are written
 * by OnSwitchLanguage, which Start, later showings and the SwitchLanguage message all go through.
 * The back key and the back button share OnBack; going back, going home and the UpdateAnchors
 * message hide the menu, while the handlers for sound, language, tutorial and sharing do not hide
 * it themselves.
 */
#include "screens/menu.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/select_game.h"
#include "screens/settings_switches.h"
#include "screens/share_game.h"

namespace trio {

void Menu::Register() {
    FormRegistry::RegisterForm<Menu>("Menu", {{"OnBack", &Menu::OnBack},
                                              {"OnClickToHome", &Menu::OnClickToHome},
                                              {"OnClickTutorial", &Menu::OnClickTutorial},
                                              {"OnClickMusic", &Menu::OnClickMusic},
                                              {"OnClickEffects", &Menu::OnClickEffects},
                                              {"OnClickShare", &Menu::OnClickShare},
                                              {"OnClickLanguage", &Menu::OnClickLanguage}});
}

void Menu::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors, Handler::Of<&Menu::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage, Handler::Of<&Menu::OnSwitchLanguage>(this));
}

void Menu::Start() {
    OnSwitchLanguage({});
    Started = true;
}

void Menu::OnShown() {
    // A showing before Start needs no work here, since Start writes the labels itself.
    if (!Started) {
        return;
    }
    // The screen that opened the menu, the lobby or the selection, is where back returns.
    OnSwitchLanguage({});
}

void Menu::Frame() {
    if (BackKey::ReleasedOn(*this)) {
        OnBack();
    }
}

void Menu::OnUpdateAnchors(const MessageArg&) {
    ShowSwitchLabels(*this);
    gameObject().SetActive(false);
}

void Menu::OnSwitchLanguage(const MessageArg&) {
    RelabelTexts(formKey);
    // Called after the general relabelling, so where both write the same text, the switch label is
    // the one that stays.
    ShowSwitchLabels(*this);
}

void Menu::OnBack() {
    FormsHelper::OnBack();
    gameObject().SetActive(false);
    // Asked only after FormsHelper::OnBack has run and the menu is hidden, because the banner
    // depends on the screen returned to: on over the game selection, off over anything else.
    if (Shown(SelectGame::I)) {
        FormsHelper::BannerOn();
    } else {
        FormsHelper::BannerOff();
    }
}

void Menu::OnClickToHome() {
    // No game screen is shown under the settings menu, so this closes nothing.
    FormsHelper::CloseGame();
    gameObject().SetActive(false);
    FormsHelper::ToHome();
    FormsHelper::BannerOff();
}

void Menu::OnClickLanguage() {
    PlayEffect(SoundClips::Click);
    // Only "ru" leads to "en"; every other code, "en" included, leads to "ru", so two clicks
    // always come back to Russian or English.
    Helper::SwitchLanguage(Helper::GetLangCode() == "ru" ? "en" : "ru");
}

void Menu::OnClickShare() {
    ShareGame(gameObject().scene());
}

void Menu::OnClickTutorial() {
    Built<GameDescription>().StartSlideShow();
}

void Menu::OnClickMusic() {
    SwitchMusic(*this);
}

void Menu::OnClickEffects() {
    SwitchEffects(*this);
}

}  // namespace trio
