#include "games/survival/surviv_game.h"

#include "core/helper.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace trio {

void SurvivGame::Register() {
    FormRegistry::RegisterForm<SurvivGame>("SurvivGame");
}

void SurvivGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&SurvivGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SurvivGame::OnSwitchLanguage>(this));
}

void SurvivGame::Start() {
    GetElement<platform::Button>("btnToMenu").colors = Helper::GetCustomButtonColor();
    OnSwitchLanguage({});
    Started = true;
}

}  // namespace trio
