#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace trio {

class Form;

// Where a game hands over, to screens that are built above the games: the level complete and
// level failed screens and the pause menu. The screens fill the roads in when they register;
// a road taken before that (a game tested on its own) is logged as an error and goes nowhere.
class LevelRoads {
  public:
    LevelRoads() = delete;

    struct Roads {
        // Fills in and shows the level complete screen with a won level's result.
        std::function<void(std::int32_t level, std::int32_t score, std::int32_t errors,
                           std::int32_t spentTimePiece)>
            showLevelComplete;
        // Shows the level failed screen for the game of that name.
        std::function<void(std::string_view game)> showLevelFailed;
        // Opens the pause menu, which will return to `game`.
        std::function<void(Form& game)> toPauseMenu;
        // Whether the level complete or the level failed screen was shown when the frame began.
        std::function<bool()> outcomeShown;
    };

    static void Set(Roads roads);

    static void ShowLevelComplete(std::int32_t level, std::int32_t score, std::int32_t errors,
                                  std::int32_t spentTimePiece);
    static void ShowLevelFailed(std::string_view game);
    static void ToPauseMenu(Form& game);
    static bool OutcomeShown();
};

}  // namespace trio
