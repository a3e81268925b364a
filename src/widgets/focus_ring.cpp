/*
 * Draws a frame around the element that has the focus, on a canvas of its own. Build makes the
 * canvas and the behaviour, Wake adds the picture, hidden at first, and LateFrame then fits it to
 * the element or hides it. Position and size are worked out anew each time, so the ring follows an
 * element that moves, grows or disappears.
 */
#include "widgets/focus_ring.h"

#include <algorithm>

#include "forms/ozpng_loader.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace trio {
namespace {

constexpr const char* kName = "FocusRing";
// The ring's corners at the reference width of 1080 pixels, in sprite pixels per screen pixel.
constexpr float kCornerScale = 1.0f;

// Sizes taken from the shorter side come out the same in portrait and landscape.
float ShorterSide() {
    return static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
}

}  // namespace

FocusRing& FocusRing::Build(platform::Scene& scene) {
    auto& canvas = platform::CreateScreenCanvas(scene, kName,
                                                {static_cast<float>(platform::Screen::width()),
                                                 static_cast<float>(platform::Screen::height())});
    canvas.sortingLayerName = "Foreground";
    return canvas.gameObject().AddBehaviour<FocusRing>();
}

// Looks for a root object by the name that Build gave the canvas.
FocusRing* FocusRing::Of(const platform::Scene& scene) {
    const platform::GameObject* object = scene.Find(std::string("/") + kName);
    return object ? object->GetBehaviour<FocusRing>() : nullptr;
}

const platform::GameObject* FocusRing::element() const {
    const platform::Scene& scene = gameObject().scene();
    // The scene is asked about the pointer first, because the element may have been destroyed
    // since it was set; only then is it followed.
    if (!element_ || !scene.Contains(element_) || element_->destroyPending() ||
        !element_->activeInHierarchy()) {
        return nullptr;
    }
    return element_;
}

void FocusRing::Wake() {
    picture_ = &gameObject().scene().CreateObject("Ring", &gameObject());
    platform::RectTransform& rect = picture_->MakeRect();
    // With anchors and pivot all in the lower left corner, the anchored position is the ring's
    // lower left corner and the size delta its full size, which LateFrame relies on.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    auto& image = picture_->AddBehaviour<platform::Image>();
    image.sprite = OZPNGLoader::LoadOZPNG(kSpriteContainer, kSprite);
    image.type = platform::ImageType::Sliced;
    image.fillCenter = false;
    // Keeps the ring from catching pointer presses meant for the button under it.
    image.raycastTarget = false;
    // A larger multiplier draws smaller corners: a shorter side of 1080 gives 1, and 540 gives 2,
    // which halves them along with the screen.
    image.pixelsPerUnitMultiplier = kCornerScale * 1080.0f / ShorterSide();
    picture_->SetActive(false);
}

void FocusRing::LateFrame() {
    const platform::GameObject* element = shown_ ? this->element() : nullptr;
    const platform::RectTransform* target = element ? element->rectTransform() : nullptr;
    if (!target) {
        if (picture_->activeSelf()) {
            picture_->SetActive(false);
        }
        return;
    }
    const auto corners = target->WorldCorners();
    // Grows a box over all the corners, so a rotated element gets an upright ring that encloses
    // it.
    platform::Vec2 low = corners[0];
    platform::Vec2 high = corners[0];
    for (const platform::Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    const float margin = kMargin * ShorterSide();
    // The margin goes on both sides: an element from 100 to 300 with a margin of 10 gives a ring
    // from 90 with a width of 220.
    const platform::Vec2 position{low.x - margin, low.y - margin};
    const platform::Vec2 size{high.x - low.x + 2 * margin, high.y - low.y + 2 * margin};
    platform::RectTransform& rect = *picture_->rectTransform();
    // Leaves the rect untouched while the element stands still.
    if (rect.anchoredPosition() != position || rect.sizeDelta() != size) {
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
    }
    // Shown only after it has been placed, so it does not appear at its former spot.
    if (!picture_->activeSelf()) {
        picture_->SetActive(true);
    }
}

}  // namespace trio
