#include "screens/level_complete.h"

#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/outline.h"

namespace trio {

void LevelComplete::Register() {
    FormRegistry::RegisterForm<LevelComplete>("LevelComplete");
}

void LevelComplete::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&LevelComplete::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&LevelComplete::OnSwitchLanguage>(this));
}

void LevelComplete::Start() {
    OnSwitchLanguage({});
    Started = true;
}

void LevelComplete::OnUpdateAnchors(const MessageArg&) {
    GetElement<platform::Outline>("btnSaveAndExit").effectDistance = {4, -4};
    gameObject().SetActive(false);
}

}  // namespace trio
