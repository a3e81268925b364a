#include "platform/ui/aspect_ratio_fitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"

namespace platform {

namespace {

// In the order of the enum.
constexpr std::array<std::string_view, 5> kNames = {
    "None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent", "EnvelopeParent",
};

}  // namespace

std::optional<AspectMode> ParseAspectMode(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<AspectMode>(i);
        }
    }
    return std::nullopt;
}

void AspectRatioFitter::Apply() {
    RectTransform* rect = gameObject().rectTransform();
    if (!rect || !std::isfinite(aspectRatio_) || aspectRatio_ <= 0) {
        return;
    }
    // Resizing by the size delta keeps the anchors, and with them the pivot's place.
    switch (aspectMode_) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight: {
            const Vec2 size = rect->size();
            const Vec2 delta = rect->sizeDelta();
            rect->SetSizeDelta({delta.x, delta.y + size.x / aspectRatio_ - size.y});
            break;
        }
        case AspectMode::HeightControlsWidth: {
            const Vec2 size = rect->size();
            const Vec2 delta = rect->sizeDelta();
            rect->SetSizeDelta({delta.x + size.y * aspectRatio_ - size.x, delta.y});
            break;
        }
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent:
            FitToParent();
            break;
    }
}

void AspectRatioFitter::FitToParent() {
    RectTransform& rect = *gameObject().rectTransform();
    Transform* up = rect.parent();
    const RectTransform* parentRect = up ? up->AsRect() : nullptr;
    if (!parentRect) {
        return;
    }
    const Vec2 parent = parentRect->size();
    if (!(parent.x > 0) || !(parent.y > 0)) {
        return;
    }
    const float widthAtParentHeight = parent.y * aspectRatio_;
    const float width = aspectMode_ == AspectMode::FitInParent
                            ? std::min(parent.x, widthAtParentHeight)
                            : std::max(parent.x, widthAtParentHeight);
    const Vec2 size{width, width / aspectRatio_};
    // Stretched over the parent, the pivot rests at the parent's point of the same fractions;
    // moving it by the pivot's share of the size difference centres the rectangle.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta(size - parent);
    rect.SetAnchoredPosition(Scale(size - parent, rect.pivot() - Vec2{0.5f, 0.5f}));
}

}  // namespace platform
