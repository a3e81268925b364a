#pragma once

namespace trio::games {

// Registers the sudoku's screen and its record with the shell.
void RegisterSudoku();

}  // namespace trio::games
