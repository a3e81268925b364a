#pragma once

#include <array>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"

namespace platform {

// The outline through `points`, shifted by `offset`, in the object's local units; convex or
// not, in either winding, but not crossing itself. Fewer than three points hold nothing.
class PolygonCollider2D : public Collider2D {
  public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {}, Vec2 offset = {});

    // The outline of a sprite as a sprite renderer draws it at scale 1: the corners of its
    // rectangle around its pivot, counter-clockwise from the lower left.
    static std::vector<Vec2> SpritePath(const Sprite& sprite);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void AddPieces(const Affine& localToTarget, Vec2 lossyScale,
                   std::vector<ShapePiece>& pieces) const override;

  private:
    std::vector<Vec2> points_;
    // The outline cut into triangles once, as the engine takes only convex pieces.
    std::vector<std::array<Vec2, 3>> triangles_;
};

}  // namespace platform
