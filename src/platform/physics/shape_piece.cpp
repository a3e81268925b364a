/*
 * Makes and queries the convex parts that colliders are built from. The two factories turn away
 * input that is not finite or too small by returning nothing, and Polygon also puts corners into
 * counter-clockwise order. Contains and Bounds rely on that and check nothing again. Convexity is
 * not tested, so callers have to pass convex corners.
 */
#include "platform/physics/shape_piece.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Below these the physics engine merges corners or rejects the shape outright.
constexpr float kMinLength = 0.5f;
constexpr float kMinArea = 1.0f;
// Slack for a point on an edge shared by two pieces, which rounding may put just outside both.
constexpr float kEdgeSlack = 1e-3f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

std::optional<ShapePiece> ShapePiece::Circle(Vec2 centre, float radius) {
    // The negated comparison also refuses a NaN radius; infinity passes it and needs its own test.
    if (!Finite(centre) || !(radius >= kMinLength) || !std::isfinite(radius)) {
        return std::nullopt;
    }
    ShapePiece piece;
    piece.isCircle = true;
    piece.corners[0] = centre;
    piece.radius = radius;
    return piece;
}

std::optional<ShapePiece> ShapePiece::Polygon(std::span<const Vec2> corners) {
    const int count = static_cast<int>(corners.size());
    if (count < 3 || count > kMaxCorners) {
        return std::nullopt;
    }
    float doubleArea = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % count];
        // Neighbouring duplicates fail here too, as their edge has length zero.
        if (!Finite(a) || !(Length(b - a) >= kMinLength)) {
            return std::nullopt;
        }
        // The sum is twice the signed area, positive when counter-clockwise: (0, 0), (4, 0), (0,
        // 3) adds 0, 12 and 0, so the area is 6.
        doubleArea += Cross(a, b);
    }
    if (!(std::abs(doubleArea) >= 2 * kMinArea)) {
        return std::nullopt;
    }
    ShapePiece piece;
    piece.count = count;
    std::copy(corners.begin(), corners.end(), piece.corners.begin());
    // A mirroring scale turns the outline clockwise.
    if (doubleArea < 0) {
        // Contains takes the left of an edge as inside, so clockwise corners would make it reject
        // interior points. Just the used corners are reversed, not the whole array.
        std::reverse(piece.corners.begin(), piece.corners.begin() + count);
    }
    return piece;
}

bool ShapePiece::Contains(Vec2 point) const {
    if (isCircle) {
        return Length(point - corners[0]) <= radius;
    }
    for (int i = 0; i < count; ++i) {
        const Vec2 a = corners[i];
        const Vec2 edge = corners[(i + 1) % count] - a;
        // The cross product is the distance from the edge times the edge's length, negative
        // outside, so scaling the slack by the length avoids a division. On an edge 10 long, a
        // point 0.0005 outside gives -0.005, above the limit of -0.01, and counts as inside.
        if (Cross(edge, point - a) < -kEdgeSlack * Length(edge)) {
            return false;
        }
    }
    return true;
}

Rect ShapePiece::Bounds() const {
    // A circle keeps count at zero and its extent in radius, so the corner loop below would miss
    // it.
    if (isCircle) {
        const Vec2 c = corners[0];
        return {c.x - radius, c.y - radius, 2 * radius, 2 * radius};
    }
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (int i = 1; i < count; ++i) {
        low = {std::min(low.x, corners[i].x), std::min(low.y, corners[i].y)};
        high = {std::max(high.x, corners[i].x), std::max(high.y, corners[i].y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace platform
