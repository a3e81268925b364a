/*
 * Leads from the lobby to the selection, the records or the settings menu. Each click handler
 * opens its target before hiding the lobby, so a target that was not built throws while the lobby
 * is still up.
 */
#include "screens/lobby.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "screens/forms_helper.h"
#include "screens/menu.h"

namespace trio {

void Lobby::Register() {
    FormRegistry::RegisterForm<Lobby>("Lobby", {{"OnClickPlay", &Lobby::OnClickPlay},
                                                {"OnClickToMenu", &Lobby::OnClickToMenu},
                                                {"OnClickToRecords", &Lobby::OnClickToRecords}});
}

void Lobby::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors, Handler::Of<&Lobby::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage, Handler::Of<&Lobby::OnSwitchLanguage>(this));
}

void Lobby::Start() {
    for (const char* name : {"btnPlay", "btnMenu", "btnRecords"}) {
        GetElement<platform::Button>(name).colors = Helper::GetCustomButtonColor();
    }
    OnSwitchLanguage({});
    Started = true;
}

void Lobby::OnClickPlay() {
    FormsHelper::ToSelectGame();
    gameObject().SetActive(false);
}

void Lobby::OnClickToMenu() {
    // Shown directly and not through FormsHelper::ToMenu, so the click sound and the banner are
    // added here.
    Built<Menu>().gameObject().SetActive(true);
    // On its first showing the menu may not have started, and its OnShown then returns before
    // setting this.
    FormsHelper::PreviousForm = this;
    gameObject().SetActive(false);
    PlayEffect(SoundClips::Click);
    FormsHelper::BannerOn();
}

void Lobby::OnClickToRecords() {
    FormsHelper::ToResults();
    gameObject().SetActive(false);
}

}  // namespace trio
