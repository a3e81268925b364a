#pragma once

#include <cstdint>

namespace trio {

// The settings of one level of each game, as the configuration gives them (Helper::Get...Config).

struct SudokuLevelConfig {
    std::int32_t errorLimit = 0;  // attempts of the level
    std::int32_t excess = 0;      // cells freed beyond the eight of the row pass, 0 to 8

    friend bool operator==(const SudokuLevelConfig&, const SudokuLevelConfig&) = default;
};

// A pairs board: columns, then rows.
struct FieldSize {
    std::int32_t col = 0;
    std::int32_t row = 0;

    friend bool operator==(const FieldSize&, const FieldSize&) = default;
};

struct SparaLevelConfig {
    std::int32_t errorLimit = 0;  // wrong pairs allowed before the early levels' extra ones
    FieldSize fieldSize;

    friend bool operator==(const SparaLevelConfig&, const SparaLevelConfig&) = default;
};

struct SurvivLevelConfig {
    std::int32_t thorns = 0;  // 0 to 10, each on a slot of its own

    friend bool operator==(const SurvivLevelConfig&, const SurvivLevelConfig&) = default;
};

}  // namespace trio
