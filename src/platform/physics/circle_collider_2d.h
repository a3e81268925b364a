#pragma once

#include "platform/physics/collider_2d.h"

namespace platform {

// A circle of `radius` about `offset`, in the object's local units. It stays round under an
// uneven scale, taking the larger of the two factors.
class CircleCollider2D : public Collider2D {
  public:
    explicit CircleCollider2D(float radius = 50, Vec2 offset = {})
        : Collider2D(offset), radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void AddPieces(const Affine& localToTarget, Vec2 lossyScale,
                   std::vector<ShapePiece>& pieces) const override;

  private:
    float radius_;
};

}  // namespace platform
