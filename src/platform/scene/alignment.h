#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/vector.h"

namespace platform {

// Where something sits inside a box: one of its corners, edge middles or its centre.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The alignment with this exact name ("UpperLeft", ...), as form descriptions write it.
std::optional<Alignment> ParseAlignment(std::string_view name);

// The aligned point as fractions of the box, from its lower-left corner: (0, 1) for UpperLeft,
// (0.5, 0.5) for MiddleCenter, (1, 0) for LowerRight.
Vec2 AlignmentPoint(Alignment alignment);

}  // namespace platform
