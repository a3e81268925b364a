/*
 * Lets the player choose a game and opens either the game or, before its description has been
 * seen, the description. The click handlers for the games all go through OpenGame, which makes
 * that choice. The screen also keeps FormsHelper::PreviousForm up to date: the lobby while the
 * selection is shown, the selection itself when the menu is opened from it.
 */
#include "screens/select_game.h"

#include "core/helper.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/lobby.h"

namespace trio {

void SelectGame::Register() {
    // The strings are the handler names by which clicks are bound, so they have to match the names
    // used in the form description.
    FormRegistry::RegisterForm<SelectGame>(
        "SelectGame", {{"OnClickToMenu", &SelectGame::OnClickToMenu},
                       {"OnClickToSudokuGame", &SelectGame::OnClickToSudokuGame},
                       {"OnClickToSparaGame", &SelectGame::OnClickToSparaGame},
                       {"OnClickToSurvivGame", &SelectGame::OnClickToSurvivGame},
                       {"OnClickToMoreGames", &SelectGame::OnClickToMoreGames}});
}

void SelectGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&SelectGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SelectGame::OnSwitchLanguage>(this));
}

void SelectGame::OnShown() {
    // Set at every showing, because OnClickToMenu leaves PreviousForm pointing at this screen.
    FormsHelper::PreviousForm = Lobby::I;
}

void SelectGame::Start() {
    OnSwitchLanguage({});
    Started = true;
}

void SelectGame::Frame() {
    // While the description lies over the selection, the back key closes only the description.
    if (BackKey::ReleasedOn(*this) && !BackKey::WasShown(Built<GameDescription>())) {
        gameObject().SetActive(false);
        FormsHelper::OnBack();
    }
}

void SelectGame::OnClickToMenu() {
    // Set before the menu opens, so that PreviousForm already names this screen by then.
    FormsHelper::PreviousForm = this;
    gameObject().SetActive(false);
    FormsHelper::ToMenu();
}

void SelectGame::OnClickToSudokuGame() {
    // Sudoku needs PlaySudoku after its screen is opened, while the other games pass their
    // FormsHelper function directly. The lambda captures nothing, which lets it convert to the
    // plain function pointer that OpenGame takes.
    OpenGame(Built<SudokuGame>(), SudokuGame::GameName, [] {
        FormsHelper::ToSudokuGame();
        Built<SudokuGame>().PlaySudoku();
    });
}

void SelectGame::OnClickToSparaGame() {
    OpenGame(Built<SparaGame>(), SparaGame::GameName, &FormsHelper::ToSparaGame);
}

void SelectGame::OnClickToSurvivGame() {
    OpenGame(Built<SurvivGame>(), SurvivGame::GameName, &FormsHelper::ToSurvivGame);
}

void SelectGame::OnClickToMoreGames() {
    FormsHelper::ToMoreGames();
}

void SelectGame::OpenGame(Form& game, std::string_view gameName, void (*toGame)()) {
    if (!Helper::DescriptionShown(gameName)) {
        // The description gets the name and the game before it opens. The selection stays active
        // beneath it, which is why Frame has to check for the description before acting on the
        // back key.
        GameDescription& description = Built<GameDescription>();
        description.SetGameName(gameName);
        description.SetGame(game);
        FormsHelper::ToGameDescription();
        return;
    }
    // Reached only when the description has been seen. The banner is turned on after the game is
    // opened, and the path through the description leaves it alone here.
    gameObject().SetActive(false);
    toGame();
    FormsHelper::BannerOn();
}

}  // namespace trio
