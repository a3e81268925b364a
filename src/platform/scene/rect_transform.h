#pragma once

#include <array>

#include "platform/scene/transform.h"

namespace platform {

// A transform whose rectangle hangs from its parent's rectangle by anchors. The anchors are
// points of the parent's rectangle (fractions of its size), the pivot a point of the object's own
// rectangle; with the size delta and the anchored position they define the rectangle:
//   size          = parent size × (anchorMax − anchorMin) + sizeDelta
//   localPosition = parent min + parent size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// in the parent's own coordinates (origin at the parent's pivot). Nothing is cached: the values
// follow the parent whenever it changes. A rectangle under a parent without one hangs from a
// zero-sized rectangle at the parent's origin.
class RectTransform : public Transform {
  public:
    using Transform::Transform;

    RectTransform* AsRect() override { return this; }

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta) { sizeDelta_ = sizeDelta; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }

    // Distances of the lower-left and upper-right corners from the parent's anchor-min and
    // anchor-max points. Setting one moves that corner only; it does not depend on the anchors.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 offset);

    Vec2 size() const;
    // The object's rectangle in its own coordinates: lower-left corner at −pivot × size.
    Rect rect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> WorldCorners() const;

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 position) override;

  protected:
    Vec3 LocalPositionIn(const Rect& parentRect) const override;
    Rect RectIn(const Rect& parentRect) const override;

  private:
    // The parent's rectangle in the parent's own coordinates.
    Rect ParentRect() const;
    // Where the pivot sits, in the parent's coordinates, before the anchored position is added.
    Vec2 AnchorReference(const Rect& parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_;
    Vec2 anchoredPosition_;
};

}  // namespace platform
