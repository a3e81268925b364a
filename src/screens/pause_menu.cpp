/*
 * Runs the menu over a paused game. The static PreviousGame ties the menu to the game's screen:
 * closing the menu activates that screen again, and a restart finds the game's record through it.
 * No method here assigns it, so it must be set before the menu is used. Closing resumes the game,
 * a restart hands it to RestartLevel, and going home leaves it paused.
 */
#include "screens/pause_menu.h"

#include "core/audio_players.h"
#include "core/events.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "forms/front_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "screens/forms_helper.h"
#include "screens/restarts.h"
#include "screens/settings_switches.h"
#include "screens/share_game.h"
#include "widgets/game_registry.h"

namespace trio {

void PauseMenu::Register() {
    FormRegistry::RegisterForm<PauseMenu>("PauseMenu",
                                          {{"OnClickClosePause", &PauseMenu::OnClickClosePause},
                                           {"OnClickRestart", &PauseMenu::OnClickRestart},
                                           {"OnClickToHome", &PauseMenu::OnClickToHome},
                                           {"OnClickShare", &PauseMenu::OnClickShare},
                                           {"OnClickMusic", &PauseMenu::OnClickMusic},
                                           {"OnClickEffects", &PauseMenu::OnClickEffects}});
}

void PauseMenu::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors, Handler::Of<&PauseMenu::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&PauseMenu::OnSwitchLanguage>(this));
}

void PauseMenu::Start() {
    OnSwitchLanguage({});
    // Set last, so OnShown leaves the labels alone until Start has written them once.
    Started = true;
}

void PauseMenu::OnShown() {
    if (Started) {
        OnSwitchLanguage({});
    }
}

void PauseMenu::OnUpdateAnchors(const MessageArg&) {
    ShowSwitchLabels(*this);
    gameObject().SetActive(false);
}

void PauseMenu::OnSwitchLanguage(const MessageArg&) {
    RelabelTexts(formKey);
    ShowSwitchLabels(*this);
}

void PauseMenu::Frame() {
    // Start, which paused the game, resumes it.
    if (BackKey::ReleasedOn(*this) || PausePressedOn(*this)) {
        OnClickClosePause();
    }
}

void PauseMenu::OnClickClosePause() {
    if (PreviousGame) {
        // The game's screen must be active before GameRegistry::Shown is asked below; it was
        // hidden during the pause, and the lookup is what gives the record to resume.
        PreviousGame->gameObject().SetActive(true);
        FormsHelper::PreviousForm = PreviousGame;
    }
    if (const GameRecord* game = GameRegistry::Shown()) {
        game->resume();
    }
    // Comes after the resume, so the game's screen is already back when the pause is closed.
    FormsHelper::ClosePause();
    FormsHelper::BannerOn();
}

void PauseMenu::OnClickRestart() {
    GrantKeyWhenNone();
    PlayEffect(SoundClips::Click);
    // Looked up by the remembered screen and not with GameRegistry::Shown, because the paused
    // game's screen is hidden. If no record is found, the menu only closes.
    if (const GameRecord* game = GameRegistry::Of(PreviousGame)) {
        RestartLevel(*game);
    }
    gameObject().SetActive(false);
}

void PauseMenu::OnClickToHome() {
    // Unlike closing the pause, this neither calls `resume` nor activates PreviousGame.
    gameObject().SetActive(false);
    // The paused game's screen is hidden, so this closes nothing: the game keeps its level for
    // the next time it is opened.
    FormsHelper::CloseGame();
    FormsHelper::ToHome();
}

void PauseMenu::OnClickShare() {
    ShareGame(gameObject().scene());
}

void PauseMenu::OnClickMusic() {
    SwitchMusic(*this);
}

void PauseMenu::OnClickEffects() {
    SwitchEffects(*this);
}

}  // namespace trio
