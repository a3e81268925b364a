#include "games/pairs/spara_game.h"

#include "core/helper.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace trio {

void SparaGame::Register() {
    FormRegistry::RegisterForm<SparaGame>("SparaGame");
}

void SparaGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors, Handler::Of<&SparaGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SparaGame::OnSwitchLanguage>(this));
}

void SparaGame::Start() {
    GetElement<platform::Button>("btnToMenu").colors = Helper::GetCustomButtonColor();
    OnSwitchLanguage({});
    Started = true;
}

}  // namespace trio
