/*
 * Computes a rectangle from its parent's on demand. The queries go through ParentRect(), which
 * climbs from parent to parent until one has no rectangle, so a query costs more the deeper the
 * object sits. The setters convert back into the two stored values, sizeDelta_ and
 * anchoredPosition_.
 */
#include "platform/scene/rect_transform.h"

namespace platform {

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Scale(sizeDelta_, pivot_);
}

// Shrinks the size by the change and shifts the pivot's position so that offsetMax() stays put.
// With pivot 0.5, position 0 and size delta 100, moving the minimum from -50 to -30 gives size
// delta 80 and position 10; the maximum remains 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_ = anchoredPosition_ + Scale(change, Vec2{1, 1} - pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_ = anchoredPosition_ + Scale(change, pivot_);
}

Vec2 RectTransform::size() const {
    return Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vec2 extent = Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    const Vec2 lowerLeft = -Scale(pivot_, extent);
    return {lowerLeft.x, lowerLeft.y, extent.x, extent.y};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Rect own = rect();
    const Affine toWorld = LocalToWorld();
    return {toWorld.Apply(own.min()), toWorld.Apply({own.x, own.y + own.height}),
            toWorld.Apply(own.max()), toWorld.Apply({own.x + own.width, own.y})};
}

Vec3 RectTransform::localPosition() const {
    return LocalPositionIn(ParentRect());
}

Vec3 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    return {AnchorReference(parentRect) + anchoredPosition_, localPosition_.z};
}

// Inverts LocalPositionIn() for the present anchors, pivot and parent; changing those later moves
// the object. Only z is stored in localPosition_.
void RectTransform::SetLocalPosition(Vec3 position) {
    anchoredPosition_ = position.xy() - AnchorReference(ParentRect());
    localPosition_.z = position.z;
}

Rect RectTransform::ParentRect() const {
    Transform* up = parent();
    RectTransform* parentRect = up ? up->AsRect() : nullptr;
    return parentRect ? parentRect->rect() : Rect{};
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.min() + Scale(parentRect.size(), Lerp(anchorMin_, anchorMax_, pivot_));
}

}  // namespace platform
