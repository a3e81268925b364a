/*
 * Splits an outline into triangles by ear clipping, in two ways that share the same tests. Both
 * first turn the outline counter-clockwise, because the sign of Cross then tells a convex corner
 * from a reflex one. Triangulate restarts after each clip, while TriangulateInRounds clips
 * alternate corners in one sweep and hands whatever is left to Triangulate.
 */
#include "platform/physics/triangulate.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

// Twice the signed area of the triangle, positive for a left turn: (0,0), (1,0), (0,1) gives 1,
// and swapping the last two gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Points on an edge count as inside. The triangle must be counter-clockwise, or the signs are
// reversed.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Whether no other corner of the counter-clockwise ring lies in the triangle of `a`, `b`, `c`.
bool Empty(const std::vector<Vec2>& ring, Vec2 a, Vec2 b, Vec2 c) {
    return std::none_of(ring.begin(), ring.end(), [&](Vec2 p) {
        // Corners are left out by value, so another corner at the very same place as a, b or c
        // does not block the ear.
        return p != a && p != b && p != c && InTriangle(p, a, b, c);
    });
}

// The outline turned counter-clockwise.
std::vector<Vec2> CounterClockwise(std::span<const Vec2> outline) {
    std::vector<Vec2> ring(outline.begin(), outline.end());
    float doubleArea = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The shoelace sum, measured from the origin; the modulo adds the edge that closes the
        // outline.
        doubleArea += Cross({}, ring[i], ring[(i + 1) % ring.size()]);
    }
    if (doubleArea < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    return ring;
}

}  // namespace

std::vector<std::array<Vec2, 3>> Triangulate(std::span<const Vec2> outline) {
    std::vector<Vec2> ring = CounterClockwise(outline);

    std::vector<std::array<Vec2, 3>> triangles;
    bool clipped = true;
    // A pass that clips nothing leaves `clipped` false and ends the loop, which would otherwise
    // never stop on a ring without ears.
    while (ring.size() >= 3 && clipped) {
        clipped = false;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = ring[(i + n - 1) % n];
            const Vec2 b = ring[i];
            const Vec2 c = ring[(i + 1) % n];
            const float turn = Cross(a, b, c);
            // A corner on a straight line goes without a triangle; a reflex one is no ear.
            if (turn < 0 || (turn > 0 && !Empty(ring, a, b, c))) {
                continue;
            }
            if (turn > 0) {
                triangles.push_back({a, b, c});
            }
            // Erasing shifts the later indices and makes `n` stale, so the scan starts over on the
            // smaller ring.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
    }
    return triangles;
}

std::vector<std::array<Vec2, 3>> TriangulateInRounds(std::span<const Vec2> outline) {
    std::vector<Vec2> ring = CounterClockwise(outline);
    std::vector<std::array<Vec2, 3>> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::vector<Vec2> kept;
        // The last corner stays when the ring is odd, so that no two clipped corners meet.
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = ring[(i + n - 1) % n];
            const Vec2 b = ring[i];
            const Vec2 c = ring[(i + 1) % n];
            // The corners kept plus those still to come must exceed three, so a round leaves at
            // least a triangle. With four corners, corner 0 may be clipped, but at corner 2 the
            // sum is 1 + 2 = 3 and it stays.
            const bool clip = i % 2 == 0 && i + 1 < n && kept.size() + (n - i) > 3 &&
                              Cross(a, b, c) > 0 && Empty(ring, a, b, c);
            if (clip) {
                triangles.push_back({a, b, c});
            } else {
                kept.push_back(b);
            }
        }
        if (kept.size() == n) {
            break;
        }
        ring = std::move(kept);
    }
    for (const auto& triangle : Triangulate(ring)) {
        triangles.push_back(triangle);
    }
    return triangles;
}

}  // namespace platform
