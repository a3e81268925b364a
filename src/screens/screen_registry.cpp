#include "screens/screen_registry.h"

#include "core/count_keys.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "forms/pictures_ahead.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/leaderboard.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "screens/results.h"
#include "screens/select_game.h"
#include "widgets/level_roads.h"
#include "widgets/scale_tween.h"
#include "widgets/smile_tween.h"

namespace trio {
namespace {

// The games hand over to the screens above them by these roads.
void SetLevelRoads() {
    LevelRoads::Set({
        .showLevelComplete =
            [](std::int32_t level, std::int32_t score, std::int32_t errors,
               std::int32_t spentTimePiece) {
                Built<LevelComplete>().FormShow(level, score, errors, spentTimePiece);
            },
        .showLevelFailed = [](std::string_view game) { Built<LevelFailed>().ShowForm(game); },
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
    Lobby::Register();
    SelectGame::Register();
    GameDescription::Register();
    Results::Register();
    Leaderboard::Register();
    LevelComplete::Register();
    LevelFailed::Register();
    Menu::Register();
    PauseMenu::Register();
    SudokuGame::Register();
    SparaGame::Register();
    SurvivGame::Register();
    FormRegistry::RegisterBehaviour<CountKeys>("CountKeys");
    FormRegistry::RegisterBehaviour<ScaleTween>("ScaleTween");
    FormRegistry::RegisterBehaviour<SmileTween>("SmileTween");
    SetLevelRoads();
    // Where a player can go next from each screen, one tap away.
    const std::vector<std::string> games = {"Forms.SudokuGame", "Forms.SparaGame",
                                            "Forms.SurvivGame"};
    const std::vector<std::string> outcomes = {"Forms.PauseMenu", "Forms.LevelComplete",
                                               "Forms.LevelFailed"};
    PicturesAhead::SetRoads({
        {"Forms.Lobby", {"Forms.SelectGame", "Forms.Results", "Forms.Menu"}},
        {"Forms.Results", {"Forms.Leaderboard"}},
        {"Forms.SelectGame", {"Forms.GameDescription", "Forms.Menu"}},
        {"Forms.GameDescription", games},
        {"Forms.Menu", {"Forms.GameDescription"}},
        {"Forms.SudokuGame", outcomes},
        {"Forms.SparaGame", outcomes},
        {"Forms.SurvivGame", outcomes},
    });
}

std::vector<std::string> RequiredScreens() {
    const std::string_view screens[] = {
        Lobby::className,       SelectGame::className,  GameDescription::className,
        Results::className,     Leaderboard::className, LevelComplete::className,
        LevelFailed::className, Menu::className,        PauseMenu::className,
        SudokuGame::className,  SparaGame::className,   SurvivGame::className,
    };
    return {std::begin(screens), std::end(screens)};
}

}  // namespace trio
