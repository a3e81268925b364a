#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <numbers>

#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/shape_piece.h"
#include "platform/scene/vector.h"

namespace platform {

// The game measures in screen pixels, the physics engine in metres; everything crosses between
// them here. At 100 pixels a metre an emoji of 40 to 200 pixels is 0.4 to 2 m, the sizes the
// engine is tuned for; its contact slop is half a pixel; and its limit of 2 m a step, 12000
// pixels a second at 60 steps a second, stays well above any fall across a phone screen.
inline constexpr float kPixelsPerMetre = 100.0f;

inline b2Vec2 ToMetres(Vec2 pixels) {
    return {pixels.x / kPixelsPerMetre, pixels.y / kPixelsPerMetre};
}
inline Vec2 ToPixels(b2Vec2 metres) {
    return {metres.x * kPixelsPerMetre, metres.y * kPixelsPerMetre};
}
inline float ToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
inline float ToDegrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

b2BodyType EngineType(BodyType type);

// A piece as the engine's shape, in metres, in whatever frame the piece was given in.
class Box2DShape {
  public:
    // Without the skin a polygon is exactly its corners; the engine's default rounds it out by
    // a pixel, which keeps resting contacts stable but would make overlap tests report touches
    // that are not there.
    enum class Skin { Default, None };

    Box2DShape(const ShapePiece& piece, Skin skin);
    Box2DShape(const Box2DShape&) = delete;
    Box2DShape& operator=(const Box2DShape&) = delete;

    const b2Shape& shape() const;

  private:
    bool isCircle_;
    b2CircleShape circle_;
    b2PolygonShape polygon_;
};

// Whether two pieces in the same frame overlap; touching counts.
bool Overlap(const ShapePiece& a, const ShapePiece& b);

}  // namespace platform
