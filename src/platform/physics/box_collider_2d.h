#pragma once

#include "platform/physics/collider_2d.h"

namespace platform {

// A rectangle of `size` centred on `offset`, in the object's local units.
class BoxCollider2D : public Collider2D {
  public:
    explicit BoxCollider2D(Vec2 size = {100, 100}, Vec2 offset = {})
        : Collider2D(offset), size_(size) {}

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void AddPieces(const Affine& localToTarget, Vec2 lossyScale,
                   std::vector<ShapePiece>& pieces) const override;

  private:
    Vec2 size_;
};

}  // namespace platform
