/*
 * Brings configuration values into the range the game can play with. A usable value comes back
 * unchanged and unlogged; any other is replaced by the nearest bound and reported through Refuse.
 * Field sizes have their own path, since their two numbers limit each other.
 */
#include "core/config_limits.h"

#include <algorithm>
#include <string>

#include "core/config_integer.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

// The warning texts below spell out some of these limits and the time step in words, so a changed
// number needs its text changed too.
constexpr std::int32_t kMaxExcess = 8;
constexpr std::int32_t kMaxThorns = 10;
constexpr std::int32_t kMaxPlaces = 30;
constexpr std::int32_t kMinPlaces = 2;
// The survival time is shortened by this much while it is above minSeconds.
constexpr std::int32_t kSurvivTimeStep = 5;

// The reason follows the value directly and must read on from it, as in "0 seconds leave no time
// to play; using 1".
void Refuse(std::string_view path, const std::string& value, std::string_view why,
            const std::string& replacement) {
    platform::Log::Warning(std::string(kConfigResource) + ": " + std::string(path) + ": " + value +
                           " " + std::string(why) + "; using " + replacement);
}

std::int32_t AtLeast(std::int32_t value, std::int32_t low, std::string_view path,
                     std::string_view why) {
    if (value >= low) {
        return value;
    }
    Refuse(path, std::to_string(value), why, std::to_string(low));
    return low;
}

std::int32_t AtMost(std::int32_t value, std::int32_t high, std::string_view path,
                    std::string_view why) {
    if (value <= high) {
        return value;
    }
    Refuse(path, std::to_string(value), why, std::to_string(high));
    return high;
}

std::string Written(FieldSize size) {
    return std::to_string(size.col) + "x" + std::to_string(size.row);
}

}  // namespace

std::int32_t UsableSeconds(std::int32_t seconds, std::string_view path) {
    return AtLeast(seconds, 1, path, "seconds leave no time to play");
}

std::int32_t UsableMinSeconds(std::int32_t seconds, std::string_view path) {
    // With a minimum of 5, a time still above it is at least 6 and shrinks to 1 or more; with 4, a
    // time of 5 would shrink to 0.
    return AtLeast(seconds, kSurvivTimeStep, path,
                   "would let the survival time, shortened by 5 seconds while above it, fall "
                   "below 1 second");
}

std::int32_t UsableErrorLimit(std::int32_t errorLimit, std::string_view path) {
    return AtLeast(errorLimit, 1, path, "leaves a level no mistake to count down from");
}

std::int32_t UsableExcess(std::int32_t excess, std::string_view path) {
    // A value raised to 0 here passes the upper test, so at most one warning is logged.
    excess = AtLeast(excess, 0, path, "cells cannot be freed");
    return AtMost(excess, kMaxExcess, path, "cells are more than the 8 given ones left to free");
}

std::int32_t UsableThorns(std::int32_t thorns, std::string_view path) {
    thorns = AtLeast(thorns, 0, path, "thorns cannot be placed");
    return AtMost(thorns, kMaxThorns, path, "thorns are more than the 10 slots that hold one");
}

FieldSize UsableFieldSize(FieldSize size, std::string_view path) {
    // Columns are settled first and kept at 1 or more, because the rows are then limited by
    // dividing by them: 7x6 has 42 places, 30 / 7 is 4, and the result is 7x4.
    FieldSize usable{std::clamp(size.col, 1, kMaxPlaces), std::max(size.row, 1)};
    usable.row = std::min(usable.row, kMaxPlaces / usable.col);
    // Only 1x1 gets here, and it becomes one column of two rows.
    if (usable.col * usable.row < kMinPlaces) {
        usable.row = kMinPlaces;
    }
    if (usable == size) {
        return size;
    }
    // Uses the sizes as configured, whose product can exceed 32 bits, as 100000x100000 does.
    const std::int64_t places = std::int64_t(size.col) * size.row;
    const std::string why =
        size.col < 1 || size.row < 1 ? "needs at least one column and one row"
        : places > kMaxPlaces
            ? "has " + std::to_string(places) + " places, more than the 30 that 15 emoji kinds fill"
            : "has no room for a pair";
    Refuse(path, Written(size), why, Written(usable));
    return usable;
}

}  // namespace trio
