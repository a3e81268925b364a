#include "games/sudoku/sudoku_game.h"

#include "core/helper.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace trio {

void SudokuGame::Register() {
    FormRegistry::RegisterForm<SudokuGame>("SudokuGame");
}

void SudokuGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&SudokuGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SudokuGame::OnSwitchLanguage>(this));
}

void SudokuGame::Start() {
    GetElement<platform::Button>("btnToMenu").colors = Helper::GetCustomButtonColor();
    OnSwitchLanguage({});
    Started = true;
}

}  // namespace trio
