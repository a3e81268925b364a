/*
 * Keeps a rigid body's settings and passes them on to an engine body while there is one. Showing
 * the object registers it with the scene's physics and hiding it takes it out again; in between,
 * body_ is set and setters write to both sides, while getters of motion read the engine, which
 * changes it. Without a body, setters just store and forces are lost. Pixels and degrees become
 * metres and radians at this boundary.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <stdexcept>
#include <string>

#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/game_object.h"

namespace platform {

void Rigidbody2D::SetBodyType(BodyType type) {
    type_ = type;
    if (body_) {
        body_->SetType(EngineType(type));
        // ApplyMass skips bodies that are not dynamic, so a mass set earlier reaches the fixtures
        // here, once the type has changed.
        ApplyMass();
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body would otherwise stay at rest under the new scale until something else
        // woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative masses.
    if (!(mass > 0)) {
        throw std::invalid_argument("mass of " + gameObject().Path() + " must be positive, not " +
                                    std::to_string(mass));
    }
    mass_ = mass;
    ApplyMass();
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? ToPixels(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) {
        body_->SetLinearVelocity(ToMetres(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? ToDegrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(ToRadians(degreesPerSecond));
    }
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? ToPixels(body_->GetWorldCenter()) : transform().position().xy();
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (body_) {
        // Mass is already in the engine's unit, so just the length in the force is converted; true
        // wakes a sleeping body.
        body_->ApplyForceToCenter(ToMetres(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (body_) {
        body_->ApplyForce(ToMetres(force), ToMetres(worldPoint), true);
    }
}

void Rigidbody2D::OnShown() {
    if (Physics2D* physics = Physics2D::Of(gameObject().scene())) {
        physics->Add(*this);
    }
}

void Rigidbody2D::OnHidden() {
    if (Physics2D* physics = Physics2D::Of(gameObject().scene())) {
        physics->Remove(*this);
    }
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) {
        return;
    }
    // At unit density the engine's mass is the fixtures' area; the density that gives the
    // wanted mass then also gives the right inertia, wherever the fixtures sit.
    float area = 0;
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData data;
        fixture->GetShape()->ComputeMass(&data, 1);
        area += data.mass;
    }
    // No area to spread the mass over: it sits at the body's origin, and with zero inertia torque
    // does not turn the body.
    if (area <= 0) {
        b2MassData data;
        data.mass = mass_;
        data.center.SetZero();
        data.I = 0;
        body_->SetMassData(&data);
        return;
    }
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // With areas 2 and 6 and a mass of 4, the density is 0.5 and the fixtures weigh 1 and 3.
        fixture->SetDensity(mass_ / area);
    }
    // Setting densities leaves the body's mass as it was until this recomputes mass, centre and
    // inertia.
    body_->ResetMassData();
}

}  // namespace platform
