#pragma once

namespace trio {

// Registers every game's screen and record, in the order of the build's list of games, which is
// the order the shell shows them in (generated from CMakeLists.txt).
void RegisterGames();

}  // namespace trio
