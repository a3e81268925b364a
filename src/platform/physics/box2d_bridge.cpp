/*
 * Turns the game's body types and shape pieces into the engine's, scaling pixels to metres on the
 * way. Overlap builds two such shapes without the skin and hands them straight to the engine's
 * collision test, so it needs no world and no bodies.
 */
#include "platform/physics/box2d_bridge.h"

#include <box2d/b2_collision.h>

#include <array>

namespace platform {

b2BodyType EngineType(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

Box2DShape::Box2DShape(const ShapePiece& piece, Skin skin) : isCircle_(piece.isCircle) {
    if (isCircle_) {
        // A circle keeps its centre in the first corner; a radius of 50 pixels becomes 0.5 m.
        circle_.m_p = ToMetres(piece.corners[0]);
        circle_.m_radius = piece.radius / kPixelsPerMetre;
        return;
    }
    std::array<b2Vec2, ShapePiece::kMaxCorners> corners;
    for (int i = 0; i < piece.count; ++i) {
        corners[i] = ToMetres(piece.corners[i]);
    }
    polygon_.Set(corners.data(), piece.count);
    if (skin == Skin::None) {
        polygon_.m_radius = 0;
    }
}

const b2Shape& Box2DShape::shape() const {
    if (isCircle_) {
        return circle_;
    }
    return polygon_;
}

bool Overlap(const ShapePiece& a, const ShapePiece& b) {
    const Box2DShape shapeA(a, Box2DShape::Skin::None);
    const Box2DShape shapeB(b, Box2DShape::Skin::None);
    b2Transform identity;
    identity.SetIdentity();
    // Both pieces are already in one frame, so neither is moved.
    return b2TestOverlap(&shapeA.shape(), 0, &shapeB.shape(), 0, identity, identity);
}

}  // namespace platform
