/*
 * Runs the screen on which the player picks a game, and sends each pick to the game itself or to
 * its description. Register makes one click handler per record in GameRegistry, so the games must
 * be registered before it is called.
 */
#include "screens/select_game.h"

#include "core/helper.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/lobby.h"
#include "widgets/game_registry.h"

namespace trio {

void SelectGame::Register() {
    FormRegistry::RegisterForm<SelectGame>(
        "SelectGame", {{"OnClickToMenu", &SelectGame::OnClickToMenu},
                       {"OnClickToMoreGames", &SelectGame::OnClickToMoreGames}});
    // Each game's card is "OnClickTo" and its screen's class ("OnClickToSudokuGame").
    constexpr std::string_view screens = "Forms.";
    for (const GameRecord* game : GameRegistry::All()) {
        // Cuts the prefix by its length, so each game's class name must begin with "Forms.".
        const std::string screen(game->className.substr(screens.size()));
        // The handler keeps a pointer to the record, which therefore has to outlive it.
        FormRegistry::RegisterHandler(
            std::string(className), "OnClickTo" + screen,
            [game](Form& selection) { static_cast<SelectGame&>(selection).OpenGame(*game); });
    }
}

void SelectGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&SelectGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SelectGame::OnSwitchLanguage>(this));
}

void SelectGame::OnShown() {
    // Set on each showing, since OnClickToMenu leaves this screen itself there.
    FormsHelper::PreviousForm = Lobby::I;
}

void SelectGame::Start() {
    // Called by hand to label the texts for the first time; the argument is not used.
    OnSwitchLanguage({});
    Started = true;
}

void SelectGame::Frame() {
    if (BackKey::ReleasedOn(*this)) {
        FormsHelper::OnBack();
        gameObject().SetActive(false);
    }
}

void SelectGame::OnClickToMenu() {
    FormsHelper::PreviousForm = this;
    FormsHelper::ToMenu();
    gameObject().SetActive(false);
}

void SelectGame::OnClickToMoreGames() {
    FormsHelper::ToMoreGames();
}

// The selection stays active beneath the description and is hidden only when the game opens
// directly.
void SelectGame::OpenGame(const GameRecord& game) {
    BuiltScreen(game);
    if (!Helper::DescriptionShown(game.name)) {
        GameDescription& description = Built<GameDescription>();
        description.SetGameName(game.name);
        description.SetGame(game);
        FormsHelper::ToGameDescription();
        return;
    }
    gameObject().SetActive(false);
    FormsHelper::ToGame(game);
}

}  // namespace trio
