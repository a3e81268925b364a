#pragma once

#include <vector>

#include "platform/scene/vector.h"

namespace platform {

// The rectangle around both.
Rect Around(const Rect& a, const Rect& b);

// Rectangles that together hold `areas` (screen pixels), no more than `most` of them: areas that
// overlap or lie within `gap` of each other join, then the pairs whose joining adds least until
// few enough are left. Painting a few rectangles around what changed costs what they cover;
// painting one around all of it would cover the still parts in between.
std::vector<Rect> JoinedAreas(std::vector<Rect> areas, int most, float gap);

}  // namespace platform
