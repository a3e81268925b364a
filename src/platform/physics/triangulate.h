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

// The same cut made in rounds: each round clips every other corner that is an ear, so a round
// outline breaks into small triangles along its rim and ever larger ones inside, as glass
// breaks, rather than into a fan of slivers from one corner. What no round can clip is cut as
// Triangulate cuts it.
std::vector<std::array<Vec2, 3>> TriangulateInRounds(std::span<const Vec2> outline);

}  // namespace platform
