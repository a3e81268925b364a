/*
 * Finds the bodies near the point through the scene's physics and adds one force to each. Strength
 * is measured from the point itself, direction from the lowered origin.
 */
#include "platform/physics/explosion_force.h"

#include <cmath>

#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace platform {

void ExplosionForce::Explode(Vec2 worldPoint) const {
    const Physics2D* physics = Physics2D::Of(gameObject().scene());
    // Put this way round, the test also turns away a radius that is not a number.
    if (!physics || !(radius > 0)) {
        return;
    }
    const Vec2 origin = worldPoint - Vec2{0, upwardsModifier};
    for (Rigidbody2D* body : physics->BodiesWithin(worldPoint, radius)) {
        const Vec2 centre = body->worldCenterOfMass();
        const Vec2 fromBlast = centre - worldPoint;
        // With force 50 and radius 5, a centre 2 pixels away gets 50 * (1 - 2 / 5) = 30.
        const float strength = force * (1 - std::hypot(fromBlast.x, fromBlast.y) / radius);
        const Vec2 away = centre - origin;
        const float length = std::hypot(away.x, away.y);
        const Vec2 direction = length > 0 ? away * (1 / length) : Vec2{0, 1};
        body->AddForce(direction * strength);
    }
}

}  // namespace platform
