#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "platform/input/input.h"

namespace trio {

class FocusRing;
class Form;

// What the shell asks of one game: one record of operations, filled in by the game in its own
// folder and kept in the GameRegistry. The screens, the navigation and the state file ask the
// records and never name a game's class; each operation keeps the order of steps its game needs.
// The shell calls an operation only once the game's screen was built (see BuiltScreen).
struct GameRecord {
    // The key of the game's stored progress ("sudoku", "spara", "surviv").
    std::string_view name;
    // The class of its screen, as the form descriptions name it ("Forms.SudokuGame").
    std::string_view className;
    // Its section of the state file ("sudoku", "pairs", "survival").
    std::string_view section;
    // The pictures of its tutorial in the container "tutorial_atlas", in order.
    std::span<const int> tutorialSlides;

    // The game's screen; null until it is built.
    Form* (*screen)();
    // Arriving on the shown screen: continues the stored run at its level, or begins a new one.
    void (*open)();
    // Back from the pause menu: the level goes on where it stopped.
    void (*resume)();
    // Before the game is opened again for a restart or a second chance bought with keys: the
    // score goes back to the level's start, and a run that has ended begins anew. Null when
    // opening the game already sets its level up from the stored progress.
    void (*restart)();
    // "Next" after a won level: the win's deferred consequences, the next level, and `outcome`
    // (the level complete screen) hidden at the step the game needs.
    void (*next)(Form& outcome);
    // "Save and exit" after a won level: the next level is stored and the screen hidden.
    void (*saveAndLeave)();
    // Leaving in the middle of a level, which stays a run in progress.
    void (*close)();
    // The deferred consequences of the last lost level, if any: the run is over.
    void (*endRun)();
    // A rewarded video is about to cover the lost level; null when the game leaves it be.
    void (*covered)();
    // What a player sees of the level, for the state file; null while there is no level.
    nlohmann::ordered_json (*describe)();
    // This frame's keys while the game is in front, none when it has just come in front: the
    // game moves its own focus over its board and hangs `ring` on it. Null when the game takes
    // no keys beyond its tap key.
    void (*keys)(std::span<const platform::Input::Key> keys, FocusRing& ring);
};

// Runs a game's deferred consequences of its last won or lost level, if it has any.
inline void RunIfSet(const std::function<void()>& commands) {
    if (commands) {
        commands();
    }
}

// The screen of a game, which throws std::logic_error naming it when it was not built, before
// anything changes.
Form& BuiltScreen(const GameRecord& game);

}  // namespace trio
