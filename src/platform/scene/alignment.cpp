#include "platform/scene/alignment.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

// In the order of the enum: three rows from the top, each from left to right.
constexpr std::array<std::string_view, 9> kNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight",
};

}  // namespace

std::optional<Alignment> ParseAlignment(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<Alignment>(i);
        }
    }
    return std::nullopt;
}

Vec2 AlignmentPoint(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return {0.5f * static_cast<float>(column), 1 - 0.5f * static_cast<float>(row)};
}

}  // namespace platform
