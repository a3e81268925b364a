#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/trigger_pairs.h"
#include "platform/scene/affine.h"
#include "platform/scene/vector.h"

class b2Body;
class b2Fixture;
class b2World;

namespace platform {

enum class BodyType;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;
class Transform;

// The 2D physics of one scene. Made after the scene and gone before it, it runs in the scene's
// physics stage, which it takes over: each frame it advances the simulation by whole fixed
// steps (at most kMaxStepsPerFrame; a longer frame's remaining time is dropped, and the game
// slows down rather than stalls). Each step takes the poses that game code gave the
// transforms, simulates, writes the moving bodies' poses back into their transforms, and then
// tells trigger listeners which overlaps began. Game code reaches it through Physics2D::Of.
class Physics2D {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 5;
    // Pixels per second squared: three times Earth's at the physics' 100 pixels a metre, so
    // that a fragment falls across a 2000-pixel phone screen in about 1.2 s; at one g it would
    // take two seconds and look as if it floated.
    static constexpr Vec2 kDefaultGravity{0, -2943};

    explicit Physics2D(Scene& scene);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The scene's physics; null when it has none.
    static Physics2D* Of(const Scene& scene);

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 pixelsPerSecondSquared);

    // Advances by the whole fixed steps that fit in the time since the last call, with what is
    // left over carried to the next; returns how many it took. The scene's physics stage calls
    // it with the frame's delta time.
    int Step(float deltaTime);

    // Every collider that counts and holds the point, the one drawn on top first: the reverse
    // of drawing order, which walks the hierarchy depth first, an object before its children and
    // earlier siblings before later ones, an object's colliders in the order they were added.
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint) const;
    // Every simulated rigid body whose centre of mass lies within `radius` pixels of the point
    // (the rim counts), in the order they were shown.
    std::vector<Rigidbody2D*> BodiesWithin(Vec2 worldPoint, float radius) const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // A body and the transform it follows, as they were when they last agreed: the
    // transform's world pose in pixels and degrees, the body's in metres and radians.
    struct PoseLink {
        b2Body* body = nullptr;
        Vec2 position;
        float rotation = 0;
        Vec2 bodyPosition;
        float bodyAngle = 0;
    };
    struct BodyRecord {
        Rigidbody2D* rigidbody = nullptr;
        PoseLink link{};
    };
    struct ColliderRecord {
        Collider2D* collider = nullptr;
        // The rigid body whose body carries the fixtures; null when the collider has its own.
        Rigidbody2D* carrier = nullptr;
        // A kinematic body that stands for a collider without a rigid body; kinematic rather
        // than static so that moving it wakes the dynamic bodies it runs into.
        PoseLink own{};
        b2Body* fixturesOn = nullptr;
        std::vector<b2Fixture*> fixtures{};
        // What the fixtures were made from: the collider's local-to-body map and its version.
        Affine builtFrom{};
        std::uint32_t builtVersion = 0;
    };

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    // Takes in the colliders and bodies that were shown before the physics existed.
    void Adopt(GameObject& top);

    void FixedStep();
    void SyncCollider(ColliderRecord& record);
    void BuildFixtures(ColliderRecord& record, b2Body& body, const Affine& localToBody);
    void DropFixtures(ColliderRecord& record);
    void WriteBack();
    void FindTriggerOverlaps();

    b2Body* CreateBody(BodyType type, const Transform& transform, PoseLink& link);
    // Notes the poses of the link's body and transform as agreeing.
    static void Agree(PoseLink& link, const Transform& transform);
    // Moves the body to the transform if game code moved the transform since they agreed.
    static void PullPose(PoseLink& link, const Transform& transform);
    // Moves the transform to the body if the simulation moved either since they agreed.
    static void PushPose(PoseLink& link, Transform& transform);

    static inline std::vector<Physics2D*> all_;

    Scene& scene_;
    Vec2 gravity_ = kDefaultGravity;
    float pending_ = 0;
    std::unique_ptr<b2World> world_;
    // In the order they were shown.
    std::vector<BodyRecord> bodies_;
    std::vector<ColliderRecord> colliders_;
    TriggerPairs triggers_;
};

}  // namespace platform
