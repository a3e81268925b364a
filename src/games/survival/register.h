#pragma once

namespace trio::games {

// Registers the survival game's screen and its record with the shell.
void RegisterSurvival();

}  // namespace trio::games
