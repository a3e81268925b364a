#include "screens/pause_menu.h"

#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "screens/settings_switches.h"

namespace trio {

void PauseMenu::Register() {
    FormRegistry::RegisterForm<PauseMenu>("PauseMenu",
                                          {{"OnClickMusic", &PauseMenu::OnClickMusic},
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

void PauseMenu::OnClickMusic() {
    SwitchMusic(*this);
}

void PauseMenu::OnClickEffects() {
    SwitchEffects(*this);
}

}  // namespace trio
