/*
 * Holds what colliders share, whatever their shape. Setters store a value and then call
 * ShapeChanged, and the subclass's AddPieces supplies the geometry for point tests and other
 * callers. Being shown or hidden adds the collider to the scene's physics or takes it out.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>

#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetFilter(CollisionFilter filter) {
    filter_ = filter;
    ShapeChanged();
}

bool Collider2D::counts() const {
    return shown() && !destroyPending();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The search result is kept until the scene's arrangement number changes. Finding no body is
    // remembered too, so the climb is not repeated.
    const std::uint64_t arrangement = gameObject().scene().arrangement();
    if (foundBody_ && foundBody_->arrangement == arrangement) {
        return foundBody_->body;
    }
    Rigidbody2D* found = nullptr;
    // Starts at the collider's own object, so the nearest body upwards wins.
    for (GameObject* object = &gameObject(); object && !found; object = object->parent()) {
        found = object->GetBehaviour<Rigidbody2D>();
    }
    foundBody_ = FoundBody{arrangement, found};
    return found;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!counts()) {
        return false;
    }
    const auto pieces = WorldPieces();
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const ShapePiece& piece) { return piece.Contains(worldPoint); });
}

std::vector<ShapePiece> Collider2D::WorldPieces() const {
    return Pieces(transform().LocalToWorld());
}

std::vector<ShapePiece> Collider2D::Pieces(const Affine& localToTarget) const {
    std::vector<ShapePiece> pieces;
    // The scale goes in beside the matrix because some shapes need the factors themselves: a
    // circle takes the larger.
    AddPieces(localToTarget, transform().lossyScale(), pieces);
    return pieces;
}

void Collider2D::OnShown() {
    // A scene may have no physics, in which case there is nothing to join.
    if (Physics2D* physics = Physics2D::Of(gameObject().scene())) {
        physics->Add(*this);
    }
}

void Collider2D::OnHidden() {
    if (Physics2D* physics = Physics2D::Of(gameObject().scene())) {
        physics->Remove(*this);
    }
}

}  // namespace platform
