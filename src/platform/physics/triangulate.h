#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/scene/vector.h"

namespace platform {

// Cuts a simple outline (convex or not, either winding) into triangles that cover it, by clipping
// ears. Corners on a straight line add nothing; an outline that crosses itself yields the
// triangles found before no ear is left.
std::vector<std::array<Vec2, 3>> Triangulate(std::span<const Vec2> outline);

}  // namespace platform
