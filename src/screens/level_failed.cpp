#include "screens/level_failed.h"

#include "forms/form_registry.h"
#include "platform/scene/game_object.h"

namespace trio {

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
    Started = true;
}

}  // namespace trio
