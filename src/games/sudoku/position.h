#pragma once

namespace trio {

// A cell of the sudoku grid: row and column, each 0 to 3, row first.
struct Position {
    int row = 0;
    int column = 0;

    friend constexpr bool operator==(Position a, Position b) = default;
};

}  // namespace trio
