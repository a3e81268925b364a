#include "screens/screen_registry.h"

#include "core/count_keys.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "forms/pictures_ahead.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/leaderboard.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "screens/register_games.h"
#include "screens/results.h"
#include "screens/select_game.h"
#include "widgets/game_registry.h"
#include "widgets/level_roads.h"
#include "widgets/scale_tween.h"
#include "widgets/smile_tween.h"

namespace trio {
namespace {

// The games hand over to the screens above them by these roads.
void SetLevelRoads() {
    LevelRoads::Set({
        .levelEnded =
            [](const LevelEnd& end) {
                if (end.outcome == LevelEnd::Outcome::Won) {
                    Built<LevelComplete>().FormShow(end.level, end.score, end.errors,
                                                    end.spentTimePiece);
                } else {
                    Built<LevelFailed>().ShowForm(end.game);
                }
            },
        .toPauseMenu =
            [](Form& game) {
                PauseMenu::PreviousGame = &game;
                FormsHelper::ToPauseMenu();
            },
        .outcomeShown =
            [] {
                return BackKey::WasShown(Built<LevelComplete>()) ||
                       BackKey::WasShown(Built<LevelFailed>());
            },
    });
}

}  // namespace

void RegisterScreens() {
    // The games, in the order in which the shell asks which one is shown and the tutorial's slide
    // show plays them; the screens below find them registered.
    GameRegistry::Clear();
    RegisterGames();
    Lobby::Register();
    SelectGame::Register();
    GameDescription::Register();
    Results::Register();
    Leaderboard::Register();
    LevelComplete::Register();
    LevelFailed::Register();
    Menu::Register();
    PauseMenu::Register();
    FormRegistry::RegisterBehaviour<CountKeys>("CountKeys");
    FormRegistry::RegisterBehaviour<ScaleTween>("ScaleTween");
    FormRegistry::RegisterBehaviour<SmileTween>("SmileTween");
    SetLevelRoads();
    // Where a player can go next from each screen, one tap away, by its buttons or the back key.
    std::vector<std::string> games;
    for (const GameRecord* game : GameRegistry::All()) {
        games.emplace_back(game->className);
    }
    std::vector<std::string> fromDescription = games;
    fromDescription.emplace_back("Forms.SelectGame");
    PicturesAhead::Roads roads = {
        {"Forms.Lobby", {"Forms.SelectGame", "Forms.Results", "Forms.Menu"}},
        {"Forms.Results", {"Forms.Leaderboard", "Forms.Lobby"}},
        {"Forms.Leaderboard", {"Forms.Results"}},
        {"Forms.SelectGame", {"Forms.GameDescription", "Forms.Menu", "Forms.Lobby"}},
        {"Forms.GameDescription", fromDescription},
        {"Forms.Menu", {"Forms.GameDescription", std::string(PicturesAhead::kOpener)}},
        {"Forms.PauseMenu", {"Forms.Lobby", std::string(PicturesAhead::kOpener)}},
        {"Forms.LevelComplete", {"Forms.Lobby"}},
        {"Forms.LevelFailed", {"Forms.Lobby", "Forms.SelectGame"}},
    };
    // The backdrop shows under the screens a game leads to, but not under the game itself, whose
    // own picture covers it: a game lets it go, and the screens over the game want it back.
    for (auto& [screen, next] : roads) {
        next.emplace_back(PicturesAhead::kUnderneath);
    }
    for (const std::string& game : games) {
        roads[game] = {"Forms.PauseMenu", "Forms.LevelComplete", "Forms.LevelFailed"};
    }
    PicturesAhead::SetRoads(std::move(roads));
}

std::vector<std::string> RequiredScreens() {
    std::vector<std::string> screens = {
        std::string(Lobby::className),           std::string(SelectGame::className),
        std::string(GameDescription::className), std::string(Results::className),
        std::string(Leaderboard::className),     std::string(LevelComplete::className),
        std::string(LevelFailed::className),     std::string(Menu::className),
        std::string(PauseMenu::className),
    };
    for (const GameRecord* game : GameRegistry::All()) {
        screens.emplace_back(game->className);
    }
    return screens;
}

}  // namespace trio
