/*
 * Holds an outline together with the triangles it was cut into, and hands those triangles to the
 * physics as convex pieces. Both ways of setting the outline cut it at once, so building shapes
 * later merely maps stored corners.
 */
#include "platform/physics/polygon_collider_2d.h"

#include <utility>

#include "platform/physics/triangulate.h"

namespace platform {

// points_ is declared before triangles_, so the outline has already been moved in when Triangulate
// reads it.
PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points, Vec2 offset)
    : Collider2D(offset), points_(std::move(points)), triangles_(Triangulate(points_)) {}

std::vector<Vec2> PolygonCollider2D::SpritePath(const Sprite& sprite) {
    const Vec2 size = sprite.WorldSize();
    // A 40 by 20 sprite with pivot (0.5, 0) gives low (-20, 0) and high (20, 20).
    const Vec2 low = -Scale(sprite.pivot, size);
    const Vec2 high = low + size;
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    triangles_ = Triangulate(points_);
    ShapeChanged();
}

void PolygonCollider2D::AddPieces(const Affine& localToTarget, Vec2,
                                  std::vector<ShapePiece>& pieces) const {
    for (const auto& triangle : triangles_) {
        const std::array<Vec2, 3> corners{localToTarget.Apply(triangle[0] + offset()),
                                          localToTarget.Apply(triangle[1] + offset()),
                                          localToTarget.Apply(triangle[2] + offset())};
        // A triangle that scaling has made too small gives no piece; the others still count.
        if (auto piece = ShapePiece::Polygon(corners)) {
            pieces.push_back(*piece);
        }
    }
}

}  // namespace platform
