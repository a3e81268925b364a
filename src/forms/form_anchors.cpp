/*
 * Converts between edge distances and a rectangle's anchors and offsets, one axis at a time, and
 * reads a rectangle's position back as distances from its parent's lower left corner.
 */
#include "forms/form_anchors.h"

#include "platform/scene/rect_transform.h"

namespace trio {

AxisAnchoring Proportional(float low, float high, float size) {
    if (size == 0) {
        return {0, 0, low, high};
    }
    // For example, edges 50 to 150 in a parent of 200 give anchors 0.25 and 0.75.
    return {low / size, high / size, 0, 0};
}

void Anchor(platform::RectTransform& rect, AxisAnchoring x, AxisAnchoring y) {
    rect.SetOffsetMin({x.offsetMin, y.offsetMin});
    rect.SetOffsetMax({x.offsetMax, y.offsetMax});
    rect.SetAnchorMin({x.anchorMin, y.anchorMin});
    rect.SetAnchorMax({x.anchorMax, y.anchorMax});
}

platform::Vec2 LowerLeftInParent(const platform::RectTransform& rect, platform::Vec2 size) {
    platform::Vec2 parentSize;
    platform::Vec2 parentPivot;
    if (platform::Transform* up = rect.parent(); up && up->AsRect()) {
        parentSize = up->AsRect()->size();
        parentPivot = up->AsRect()->pivot();
    }
    const platform::Vec2 local = rect.localPosition().xy();
    // With parent width 200, both pivots 0.5, local x 10 and own width 40: 100 + 10 - 20 = 90.
    return platform::Scale(parentPivot, parentSize) + local - platform::Scale(rect.pivot(), size);
}

}  // namespace trio
