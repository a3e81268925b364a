#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace trio {

class Form;

// How a level ended, as a game hands it over: the level complete screen shows a won level's
// counters, the level failed screen offers the lost game's second chances.
struct LevelEnd {
    enum class Outcome { Won, Lost };

    Outcome outcome = Outcome::Lost;
    // The key of the game whose level it was.
    std::string_view game;
    // Of a won level: its number, the score with its bonuses, the errors made and the ninth of
    // the time in which it was won.
    std::int32_t level = 0;
    std::int32_t score = 0;
    std::int32_t errors = 0;
    std::int32_t spentTimePiece = 0;
};

// Where a game hands over, to the shell built above the games: the end of a level and the pause
// menu. The shell fills the roads in when its screens register; a road taken before that (a game
// tested on its own) is logged as an error and goes nowhere.
class LevelRoads {
  public:
    LevelRoads() = delete;

    struct Roads {
        // Shows the screen that follows the level's end.
        std::function<void(const LevelEnd& end)> levelEnded;
        // Opens the pause menu, which will return to `game`.
        std::function<void(Form& game)> toPauseMenu;
        // Whether the level complete or the level failed screen was shown when the frame began.
        std::function<bool()> outcomeShown;
    };

    static void Set(Roads roads);

    static void EndLevel(const LevelEnd& end);
    static void ToPauseMenu(Form& game);
    static bool OutcomeShown();
};

}  // namespace trio
