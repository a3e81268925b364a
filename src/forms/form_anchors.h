#pragma once

#include "platform/scene/vector.h"

namespace platform {
class RectTransform;
}

namespace trio {

// How a rectangle hangs from its parent along one axis.
struct AxisAnchoring {
    float anchorMin = 0;
    float anchorMax = 0;
    float offsetMin = 0;
    float offsetMax = 0;
};

// The edges `low` to `high` (from the parent's lower or left edge) as shares of a parent of
// `size`. A parent without size along the axis has no shares to give: the edges are then kept as
// offsets from its edge, so the rectangle keeps its size rather than collapsing.
AxisAnchoring Proportional(float low, float high, float size);
// The whole parent along the axis.
constexpr AxisAnchoring kStretch{0, 1, 0, 0};

void Anchor(platform::RectTransform& rect, AxisAnchoring x, AxisAnchoring y);

// Distances of the rectangle's left and bottom edges from its parent's, from the parent's size
// and pivot and its own local position, size and pivot.
platform::Vec2 LowerLeftInParent(const platform::RectTransform& rect, platform::Vec2 size);

}  // namespace trio
