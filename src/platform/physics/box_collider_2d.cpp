/*
 * Turns the box into one convex polygon in the frame asked for. A new size raises the version, by
 * which physics knows to make the fixtures anew.
 */
#include "platform/physics/box_collider_2d.h"

#include <array>

namespace platform {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

// Each corner is mapped by itself, so turns and uneven scales come through the map and the scale
// argument is not needed.
void BoxCollider2D::AddPieces(const Affine& localToTarget, Vec2,
                              std::vector<ShapePiece>& pieces) const {
    const Vec2 half = size_ * 0.5f;
    const Vec2 centre = offset();
    const std::array<Vec2, 4> corners{
        localToTarget.Apply(centre + Vec2{-half.x, -half.y}),
        localToTarget.Apply(centre + Vec2{half.x, -half.y}),
        localToTarget.Apply(centre + Vec2{half.x, half.y}),
        localToTarget.Apply(centre + Vec2{-half.x, half.y}),
    };
    if (auto piece = ShapePiece::Polygon(corners)) {
        pieces.push_back(*piece);
    }
}

}  // namespace platform
