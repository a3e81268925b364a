#pragma once

#include <span>
#include <string_view>

#include "widgets/game_record.h"

namespace trio {

class Form;

// The games the shell knows, each registered once by its own folder before the screens are
// built. The order of registration is the order in which the shell asks which game is shown and
// in which the tutorial's slide show plays them.
class GameRegistry {
  public:
    GameRegistry() = delete;

    // Adds `game`, which must outlive the registry; a game of a name already known takes its
    // place.
    static void Register(const GameRecord& game);
    // Forgets every game: a scene built anew registers its games again.
    static void Clear();

    static std::span<const GameRecord* const> All();
    // The game of that store key; none when no game has it.
    static const GameRecord* Find(std::string_view name);
    // The game whose screen is `screen`; none when it is no game's.
    static const GameRecord* Of(const Form* screen);
    // The first game whose screen is shown; none when no game screen is.
    static const GameRecord* Shown();
};

}  // namespace trio
