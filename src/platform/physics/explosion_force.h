#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace platform {

// A blast that pushes the rigid bodies around a point away from it. Each body whose centre of
// mass lies within `radius` of the point takes, through the next physics step, a force of
// `force` at the point falling off evenly to none at the rim. It points away from a spot
// `upwardsModifier` below the point, so that what lies beside the blast is thrown up as well as
// out; a body on that spot goes straight up. Bodies set loose earlier in the frame count.
// Measures in pixels, forces in mass × pixels / s² as Rigidbody2D::AddForce takes them.
class ExplosionForce : public Behaviour {
  public:
    float force = 50;
    float radius = 5;
    float upwardsModifier = 0;

    void Explode(Vec2 worldPoint) const;
};

}  // namespace platform
