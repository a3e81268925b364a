#pragma once

#include <cstdint>

namespace trio {

// A cell of the sudoku grid: row, then column, each from 0 to 3.
struct Position {
    std::int32_t row = 0;
    std::int32_t column = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace trio
