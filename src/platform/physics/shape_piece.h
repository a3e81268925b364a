#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/scene/vector.h"

namespace platform {

// One convex part of a collider's outline, in pixels: a circle, or a triangle or quadrilateral
// with its corners counter-clockwise. Parts too small for the physics engine to handle (an edge
// or radius under half a pixel, an area under a square pixel) are never made.
struct ShapePiece {
    static constexpr int kMaxCorners = 4;

    bool isCircle = false;
    // A circle's centre is corners[0].
    std::array<Vec2, kMaxCorners> corners{};
    int count = 0;
    float radius = 0;

    static std::optional<ShapePiece> Circle(Vec2 centre, float radius);
    static std::optional<ShapePiece> Polygon(std::span<const Vec2> corners);

    // Edges and the rim count as inside.
    bool Contains(Vec2 point) const;
    Rect Bounds() const;
};

}  // namespace platform
