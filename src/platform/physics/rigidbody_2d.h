#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

class b2Body;

namespace platform {

enum class BodyType {
    // Moved by gravity, forces and collisions.
    Dynamic,
    // Moved only by its velocity or by game code; pushes dynamic bodies, nothing pushes it.
    Kinematic,
    // Never moves by itself.
    Static,
};

// Makes its object move under physics: the colliders on the object, and those below it that
// have no body of their own, move as one. The simulation writes the body's position and
// rotation into the object's transform after every step; game code that sets the transform
// moves the body there before the next step. One per object. Speeds and forces are in pixels,
// angles in degrees counter-clockwise, mass in the engine's kilograms.
class Rigidbody2D : public Behaviour {
  public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Spread over the colliders' areas; a body without any keeps it at its origin. Positive.
    float mass() const { return mass_; }
    void SetMass(float mass);

    // Pixels per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Where the mass is centred, in world pixels: the object's position while the body has no
    // collider or is not simulated.
    Vec2 worldCenterOfMass() const;

    // Forces in mass × pixels / s², acting through the next physics step; a body that is not
    // simulated takes none.
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);

    // Whether the physics world has the body now (its object shown, the scene has physics).
    bool simulated() const { return body_ != nullptr; }

  protected:
    void OnShown() final;
    void OnHidden() final;

  private:
    friend class Physics2D;

    // Spreads the mass over the fixtures the body has now.
    void ApplyMass();

    BodyType type_;
    float gravityScale_ = 1;
    float mass_ = 1;
    // Kept while the body is not simulated, and handed to it when it is.
    Vec2 velocity_;
    float angularVelocity_ = 0;
    b2Body* body_ = nullptr;
};

}  // namespace platform
