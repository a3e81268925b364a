#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/shape_piece.h"
#include "platform/scene/affine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace platform {

class Rigidbody2D;

// Which solid shapes meet: two collide only when each one's category is among the other's mask
// bits. Triggers hear every collider, whatever its filter.
struct CollisionFilter {
    std::uint16_t category = 1;
    std::uint16_t mask = 0xFFFF;

    friend bool operator==(const CollisionFilter&, const CollisionFilter&) = default;
};

// A shape that takes part in physics while its object is shown and not being destroyed. Its
// offset and measures are in the object's local units, so the shape moves, turns and scales
// with the object. On an object with a rigid body, or below one with none of its own, it is part
// of that body; otherwise it stays where its object puts it and only blocks and triggers.
class Collider2D : public Behaviour {
  public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // A trigger reports overlaps (see TriggerListener) and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    CollisionFilter filter() const { return filter_; }
    void SetFilter(CollisionFilter filter);

    // Whether it takes part in physics now: its object shown and not being destroyed.
    bool counts() const;
    // The rigid body it belongs to: the nearest one on its object or an ancestor; null for none.
    Rigidbody2D* attachedRigidbody() const;
    // Whether it counts and its shape, where its object is now, holds the point.
    bool OverlapPoint(Vec2 worldPoint) const;

    // The convex pieces of the shape, in world pixels or, through `localToTarget` in place of
    // the object's local-to-world map, in another frame.
    std::vector<ShapePiece> WorldPieces() const;
    std::vector<ShapePiece> Pieces(const Affine& localToTarget) const;
    // Changes whenever the shape, the trigger flag or the filter is set anew.
    std::uint32_t version() const { return version_; }

  protected:
    explicit Collider2D(Vec2 offset) : offset_(offset) {}

    void OnShown() final;
    void OnHidden() final;

    // Subclasses call it whenever their measures change.
    void ShapeChanged() { ++version_; }
    // Adds the shape's pieces through `localToTarget`. A circle scales by the larger of the
    // object's two world scale factors, `lossyScale`.
    virtual void AddPieces(const Affine& localToTarget, Vec2 lossyScale,
                           std::vector<ShapePiece>& pieces) const = 0;

  private:
    // The rigid body found last, and the scene's arrangement then: physics asks every step.
    struct FoundBody {
        std::uint64_t arrangement = 0;
        Rigidbody2D* body = nullptr;
    };

    Vec2 offset_;
    bool isTrigger_ = false;
    CollisionFilter filter_;
    std::uint32_t version_ = 0;
    mutable std::optional<FoundBody> foundBody_;
};

}  // namespace platform
