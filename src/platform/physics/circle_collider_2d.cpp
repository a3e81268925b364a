/*
 * Turns the circle into one round piece, mapping its centre through the target frame but scaling
 * its radius separately.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AddPieces(const Affine& localToTarget, Vec2 lossyScale,
                                 std::vector<ShapePiece>& pieces) const {
    // The sign is dropped so that a mirrored object keeps a positive radius: a scale of (-2, 1)
    // turns 50 into 100.
    const float scale = std::max(std::abs(lossyScale.x), std::abs(lossyScale.y));
    if (auto piece = ShapePiece::Circle(localToTarget.Apply(offset()), radius_ * scale)) {
        pieces.push_back(*piece);
    }
}

}  // namespace platform
