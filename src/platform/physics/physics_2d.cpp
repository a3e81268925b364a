/*
 * Runs one Box2D world for a scene in fixed steps. Each step carries poses changed by game code
 * into the bodies, brings the colliders' fixtures up to date, lets the engine move things, writes
 * the poses back to the transforms and then reports trigger overlaps. A PoseLink remembers the
 * pose on both sides when they last agreed, which tells a move by game code from one by the
 * engine. Add and Remove keep the records of bodies and colliders, but a collider gets its
 * fixtures only during a step.
 */
#include "platform/physics/physics_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A frame a little short of a step, from rounding in the frame clock, still takes the step.
constexpr float kStepSlack = 1e-3f * Physics2D::kFixedStep;
// How far a collider may drift against its body before its fixtures are made anew; rounding
// between the transform and the engine moves it by far less.
constexpr float kShapeDrift = 1e-2f;
// Tighter than the drift in place because it is multiplied by the shape's measures: 1e-4 moves a
// corner 100 pixels out by 0.01 pixel, the same as kShapeDrift.
constexpr float kShapeScaleDrift = 1e-4f;

// The rigid part of a transform's world map: where the body of its object stands.
Affine BodyPose(const Transform& transform) {
    // The scale is left out because an engine body has none; it reaches the fixtures through the
    // map from collider to body instead.
    return Affine::FromTranslationRotationScale(transform.position().xy(), transform.rotation(),
                                                {1, 1});
}

bool Near(const Affine& m, const Affine& n) {
    return std::abs(m.a - n.a) <= kShapeScaleDrift && std::abs(m.b - n.b) <= kShapeScaleDrift &&
           std::abs(m.c - n.c) <= kShapeScaleDrift && std::abs(m.d - n.d) <= kShapeScaleDrift &&
           std::abs(m.tx - n.tx) <= kShapeDrift && std::abs(m.ty - n.ty) <= kShapeDrift;
}

// The engine wakes what touched a fixture it destroys, but not what touches a static body that
// game code moves away.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

bool Finite(Vec2 position, float rotation) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(rotation);
}

// The numbers stay in metres, so a stored pose can be compared exactly with what the engine gives
// later.
Vec2 Plain(b2Vec2 v) {
    return {v.x, v.y};
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* up = object.parent(); up; up = up->parent()) {
        ++depth;
    }
    return depth;
}

// Where a collider comes in drawing order: its object's sibling indices from the root down, then
// its place among the object's behaviours. An ancestor's path is a prefix of its descendants',
// so it compares lower, as drawn first.
using DrawKey = std::pair<std::vector<std::size_t>, std::size_t>;

DrawKey DrawOrder(const Collider2D& collider) {
    const GameObject& object = collider.gameObject();
    std::vector<std::size_t> path;
    for (const GameObject* at = &object; at; at = at->parent()) {
        path.push_back(at->SiblingIndex());
    }
    // The climb gathers indices from the object upwards, but the comparison has to begin at the
    // root.
    std::reverse(path.begin(), path.end());
    std::size_t index = 0;
    while (&object.BehaviourAt(index) != &collider) {
        ++index;
    }
    return {std::move(path), index};
}

}  // namespace

Physics2D::Physics2D(Scene& scene)
    : scene_(scene), world_(std::make_unique<b2World>(ToMetres(kDefaultGravity))) {
    // This has to come before the object joins the list, or Of would find the very physics being
    // made.
    if (Of(scene)) {
        throw std::logic_error("the scene already has physics");
    }
    all_.push_back(this);
    scene.stages().physics = [this] { Step(Time::deltaTime()); };
    // Whatever was shown before physics existed found none to join, so the whole tree is searched
    // for it now.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Adopt(scene.Root(i));
    }
}

Physics2D::~Physics2D() {
    // Each rigid body takes its velocities along and lets go of its engine body here, because the
    // world frees the bodies once this destructor ends.
    for (BodyRecord& record : bodies_) {
        Rigidbody2D& rigidbody = *record.rigidbody;
        rigidbody.velocity_ = rigidbody.velocity();
        rigidbody.angularVelocity_ = rigidbody.angularVelocity();
        rigidbody.body_ = nullptr;
    }
    scene_.stages().physics = nullptr;
    std::erase(all_, this);
}

Physics2D* Physics2D::Of(const Scene& scene) {
    for (Physics2D* physics : all_) {
        if (&physics->scene_ == &scene) {
            return physics;
        }
    }
    return nullptr;
}

void Physics2D::SetGravity(Vec2 pixelsPerSecondSquared) {
    gravity_ = pixelsPerSecondSquared;
    world_->SetGravity(ToMetres(gravity_));
    // The engine does not apply gravity to sleeping bodies, so without this they would stay at
    // rest under the new one.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        body->SetAwake(true);
    }
}

// Time too short for a step waits in pending_: a frame of half a step runs none, and a second such
// frame completes the step and runs it. A negative time counts as zero.
int Physics2D::Step(float deltaTime) {
    pending_ += std::max(deltaTime, 0.0f);
    int steps = 0;
    while (pending_ >= kFixedStep - kStepSlack) {
        // With the limit reached and another step still due, the backlog is thrown away. After a
        // long stall the game then runs slow for a moment instead of carrying ever more steps into
        // later frames.
        if (steps == kMaxStepsPerFrame) {
            pending_ = 0;
            break;
        }
        // The slack can let a step in slightly early, which would leave a small negative rest.
        pending_ = std::max(pending_ - kFixedStep, 0.0f);
        FixedStep();
        ++steps;
    }
    return steps;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) const {
    std::vector<std::pair<DrawKey, Collider2D*>> hits;
    for (const ColliderRecord& record : colliders_) {
        if (record.collider->OverlapPoint(worldPoint)) {
            hits.emplace_back(DrawOrder(*record.collider), record.collider);
        }
    }
    // The order is reversed so that the collider drawn last, on top of the others, comes first.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b < a; });
    std::vector<Collider2D*> found;
    for (const auto& hit : hits) {
        found.push_back(hit.second);
    }
    return found;
}

std::vector<Rigidbody2D*> Physics2D::BodiesWithin(Vec2 worldPoint, float radius) const {
    std::vector<Rigidbody2D*> found;
    for (const BodyRecord& record : bodies_) {
        const Vec2 away = record.rigidbody->worldCenterOfMass() - worldPoint;
        if (std::hypot(away.x, away.y) <= radius) {
            found.push_back(record.rigidbody);
        }
    }
    return found;
}

void Physics2D::Add(Collider2D& collider) {
    // Fixtures wait for SyncCollider in the next step, so a collider may be added before the body
    // that will carry it.
    colliders_.push_back({.collider = &collider});
}

void Physics2D::Remove(Collider2D& collider) {
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const ColliderRecord& record) {
        return record.collider == &collider;
    });
    if (it == colliders_.end()) {
        return;
    }
    // Fixtures go before the collider's own body, because destroying the body frees them and would
    // leave the record with dead pointers.
    DropFixtures(*it);
    if (it->own.body) {
        world_->DestroyBody(it->own.body);
    }
    triggers_.Forget(collider);
    colliders_.erase(it);
}

void Physics2D::Add(Rigidbody2D& rigidbody) {
    GameObject& object = rigidbody.gameObject();
    // Colliders look for their body through GetBehaviour as well, so only the one it returns gets
    // an engine body.
    if (object.GetBehaviour<Rigidbody2D>() != &rigidbody) {
        Log::Error("A second rigid body on " + object.Path() + " is left out of physics");
        return;
    }
    BodyRecord record{.rigidbody = &rigidbody};
    b2Body* body = CreateBody(rigidbody.bodyType(), rigidbody.transform(), record.link);
    body->SetGravityScale(rigidbody.gravityScale());
    // A body shown again takes up the velocities that Remove stored when it was hidden.
    body->SetLinearVelocity(ToMetres(rigidbody.velocity_));
    body->SetAngularVelocity(ToRadians(rigidbody.angularVelocity_));
    rigidbody.body_ = body;
    rigidbody.ApplyMass();
    // The record is copied into the list, so this has to wait until CreateBody has filled in its
    // link.
    bodies_.push_back(record);
}

void Physics2D::Remove(Rigidbody2D& rigidbody) {
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const BodyRecord& record) {
        return record.rigidbody == &rigidbody;
    });
    // A second rigid body that Add left out has no record, and hiding it ends here.
    if (it == bodies_.end()) {
        return;
    }
    // Kept for when the object is shown again.
    rigidbody.velocity_ = rigidbody.velocity();
    rigidbody.angularVelocity_ = rigidbody.angularVelocity();
    // The engine destroys the fixtures with the body; its colliders get others at the next step.
    for (ColliderRecord& record : colliders_) {
        if (record.carrier == &rigidbody) {
            record.carrier = nullptr;
            record.fixturesOn = nullptr;
            record.fixtures.clear();
        }
    }
    world_->DestroyBody(rigidbody.body_);
    rigidbody.body_ = nullptr;
    bodies_.erase(it);
}

// Walks the object, then its children, to any depth. Bodies and colliders can come in any order,
// since they are matched only during a step.
void Physics2D::Adopt(GameObject& top) {
    for (std::size_t i = 0; i < top.BehaviourCount(); ++i) {
        Behaviour& behaviour = top.BehaviourAt(i);
        if (!behaviour.shown()) {
            continue;
        }
        if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(&behaviour)) {
            Add(*rigidbody);
        } else if (auto* collider = dynamic_cast<Collider2D*>(&behaviour)) {
            Add(*collider);
        }
    }
    for (std::size_t i = 0; i < top.ChildCount(); ++i) {
        Adopt(top.Child(i));
    }
}

void Physics2D::FixedStep() {
    // A move by game code has to reach the body before the engine steps, or WriteBack would put
    // the old pose over it.
    for (BodyRecord& record : bodies_) {
        PullPose(record.link, record.rigidbody->transform());
    }
    for (ColliderRecord& record : colliders_) {
        if (record.collider->counts()) {
            SyncCollider(record);
        }
    }
    world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    WriteBack();
    // The overlap test takes its shapes from the transforms, so it has to follow WriteBack to see
    // where this step left them.
    FindTriggerOverlaps();
}

// Chooses the body the collider belongs to, its carrier or else a kinematic body of its own, and
// makes the fixtures anew only when that body, the collider's version or its place against the
// body has changed.
void Physics2D::SyncCollider(ColliderRecord& record) {
    Collider2D& collider = *record.collider;
    Rigidbody2D* carrier = collider.attachedRigidbody();
    // A rigid body that is not simulated carries nothing, so its colliders stand on bodies of
    // their own.
    if (carrier && !carrier->simulated()) {
        carrier = nullptr;
    }
    // The collider has come under a rigid body and gives up its own. Fixtures go first, while the
    // body they are on still exists.
    if (carrier && record.own.body) {
        DropFixtures(record);
        world_->DestroyBody(record.own.body);
        record.own.body = nullptr;
    }
    if (!carrier && !record.own.body) {
        CreateBody(BodyType::Kinematic, collider.transform(), record.own);
    }
    if (!carrier) {
        PullPose(record.own, collider.transform());
    }

    b2Body& body = carrier ? *carrier->body_ : *record.own.body;
    const Transform& bodyTransform = carrier ? carrier->transform() : collider.transform();
    // Places the collider in its body's frame: with an unturned body at (100, 0) and a collider at
    // (130, 0), the offset is (30, 0). It stays the same while the two move together, so a falling
    // body keeps its fixtures.
    const Affine localToBody =
        BodyPose(bodyTransform).Inverse() * collider.transform().LocalToWorld();
    if (record.fixturesOn == &body && record.builtVersion == collider.version() &&
        Near(record.builtFrom, localToBody)) {
        return;
    }
    // The record must still name the old carrier here, so that DropFixtures can have its mass
    // worked out without these fixtures.
    DropFixtures(record);
    record.carrier = carrier;
    BuildFixtures(record, body, localToBody);
    if (carrier) {
        // Creating a fixture makes the engine work out the body's mass from density, so the rigid
        // body's own mass has to be applied after the last one.
        carrier->ApplyMass();
    }
}

void Physics2D::BuildFixtures(ColliderRecord& record, b2Body& body, const Affine& localToBody) {
    Collider2D& collider = *record.collider;
    for (const ShapePiece& piece : collider.Pieces(localToBody)) {
        // The engine copies the shape into the fixture, so this one may end with the loop's turn.
        const Box2DShape shape(piece, Box2DShape::Skin::Default);
        b2FixtureDef def;
        def.shape = &shape.shape();
        def.density = 1;
        def.isSensor = collider.isTrigger();
        def.filter.categoryBits = collider.filter().category;
        def.filter.maskBits = collider.filter().mask;
        record.fixtures.push_back(body.CreateFixture(&def));
    }
    // A sleeping body would not respond to its new shape. The values stored after this are what
    // the next SyncCollider compares to decide whether the fixtures still fit.
    body.SetAwake(true);
    record.fixturesOn = &body;
    record.builtFrom = localToBody;
    record.builtVersion = collider.version();
}

void Physics2D::DropFixtures(ColliderRecord& record) {
    if (record.fixturesOn) {
        for (b2Fixture* fixture : record.fixtures) {
            record.fixturesOn->DestroyFixture(fixture);
        }
    }
    record.fixtures.clear();
    record.fixturesOn = nullptr;
    // The carrier is taken out of the record as it is read, and its mass applied only after all
    // the fixtures are gone.
    if (Rigidbody2D* carrier = std::exchange(record.carrier, nullptr)) {
        carrier->ApplyMass();
    }
}

void Physics2D::WriteBack() {
    // A parent's body goes first: its children's world poses hang from it.
    std::vector<std::pair<int, BodyRecord*>> order;
    for (BodyRecord& record : bodies_) {
        // The engine never moves a static body, so its transform has nothing to take back.
        if (record.rigidbody->bodyType() != BodyType::Static) {
            order.emplace_back(Depth(record.rigidbody->gameObject()), &record);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, record] : order) {
        PushPose(record->link, record->rigidbody->transform());
    }
}

void Physics2D::FindTriggerOverlaps() {
    const bool anyTrigger = std::any_of(colliders_.begin(), colliders_.end(), [](const auto& r) {
        return r.collider->isTrigger() && r.collider->counts();
    });
    // Without a trigger there is nothing to test, and the overlaps found before all end.
    std::vector<TriggerPairs::Candidate> candidates;
    if (anyTrigger) {
        for (const ColliderRecord& record : colliders_) {
            if (record.collider->counts()) {
                candidates.push_back({
                    .collider = record.collider,
                    .body = record.carrier,
                    .moves = record.carrier && record.carrier->bodyType() != BodyType::Static,
                    .pieces = record.collider->WorldPieces(),
                });
            }
        }
    }
    for (const TriggerPairs::Pair& pair : triggers_.Update(candidates)) {
        TriggerPairs::Deliver(pair);
    }
}

b2Body* Physics2D::CreateBody(BodyType type, const Transform& transform, PoseLink& link) {
    b2BodyDef def;
    def.type = EngineType(type);
    const Vec2 position = transform.position().xy();
    const float rotation = transform.rotation();
    // A pose that is not finite leaves the new body at the world's origin, until PullPose finds a
    // finite one to move it to.
    if (Finite(position, rotation)) {
        def.position = ToMetres(position);
        def.angle = ToRadians(rotation);
    }
    link.body = world_->CreateBody(&def);
    Agree(link, transform);
    return link.body;
}

// Both sides are read back rather than computed from each other, because converting between pixels
// and metres or degrees and radians rounds. Exact comparison in PullPose and PushPose depends on
// this.
void Physics2D::Agree(PoseLink& link, const Transform& transform) {
    link.position = transform.position().xy();
    link.rotation = transform.rotation();
    link.bodyPosition = Plain(link.body->GetPosition());
    link.bodyAngle = link.body->GetAngle();
}

// Acts only when the transform differs from the last agreement. A pose that PushPose wrote is
// already stored there, so the engine's own moves are not fed back, which would wake the body at
// each step.
void Physics2D::PullPose(PoseLink& link, const Transform& transform) {
    const Vec2 position = transform.position().xy();
    const float rotation = transform.rotation();
    // The engine aborts on a pose that is not finite; the body then waits where it was.
    if ((position == link.position && rotation == link.rotation) || !Finite(position, rotation)) {
        return;
    }
    link.body->SetTransform(ToMetres(position), ToRadians(rotation));
    link.body->SetAwake(true);
    WakeTouching(*link.body);
    Agree(link, transform);
}

// Writes the body's pose to the transform unless both still stand as last agreed, so a body at
// rest leaves its transform untouched.
void Physics2D::PushPose(PoseLink& link, Transform& transform) {
    const b2Vec2 position = link.body->GetPosition();
    const float angle = link.body->GetAngle();
    // A transform that a parent's body carried off this pass goes back to where its own body is.
    if (Plain(position) == link.bodyPosition && angle == link.bodyAngle &&
        transform.position().xy() == link.position && transform.rotation() == link.rotation) {
        return;
    }
    // The engine knows two axes, so the depth is passed through as it was.
    transform.SetPosition({ToPixels(position), transform.position().z});
    transform.SetRotation(ToDegrees(angle));
    Agree(link, transform);
}

}  // namespace platform
