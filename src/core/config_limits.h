#pragma once

#include <cstdint>
#include <string_view>

#include "core/level_config.h"

namespace trio {

// The configuration may hold values with which a level would hang, divide by zero or end while
// it is built. Each function returns the nearest value the game can play with; a value it had
// to change is refused with one warning line naming its place in the configuration.

// Seconds of a level: at least 1.
std::int32_t UsableSeconds(std::int32_t seconds, std::string_view path);
// The survival time shrinks by 5 while it is above minSeconds, so below 5 it could reach 0.
std::int32_t UsableMinSeconds(std::int32_t seconds, std::string_view path);
// Attempts of a sudoku level or wrong pairs of a pairs level: at least 1. With none a sudoku
// level is lost while it is built, and a pairs level, whose count only ends the level on
// reaching 0, could never be lost by mistakes.
std::int32_t UsableErrorLimit(std::int32_t errorLimit, std::string_view path);
// Sudoku cells freed beyond the row pass: 0 to 8, as only eight given cells remain after it.
std::int32_t UsableExcess(std::int32_t excess, std::string_view path);
// Survival thorns: 0 to 10, one for each slot that can hold one.
std::int32_t UsableThorns(std::int32_t thorns, std::string_view path);
// A pairs board needs room for one pair and at most 30 places, as the catalogue has 15 kinds.
FieldSize UsableFieldSize(FieldSize size, std::string_view path);

}  // namespace trio
