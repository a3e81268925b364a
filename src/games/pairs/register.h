#pragma once

namespace trio::games {

// Registers the pairs game's screen and its record with the shell.
void RegisterPairs();

}  // namespace trio::games
