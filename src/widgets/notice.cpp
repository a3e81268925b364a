/*
 * Shows a short message on a canvas of its own above the screens. The first Show builds the
 * canvas, plate and label, and later calls reuse them, changing only the text and the time left.
 * Frame counts that time down and hides the object without destroying it. Shown reads the message
 * back from the same object, found by its name in the scene.
 */
#include "widgets/notice.h"

#include <algorithm>

#include "forms/ozpng_loader.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

// Over the screens and their bursts, under the error screen.
constexpr int kSortingOrder = 1 << 19;
// The title plate of the panels, stretched by its borders.
constexpr const char* kPlateContainer = "ui";
constexpr int kPlateSprite = 1;

// With a size delta of zero the rectangle exactly fills the span between its anchors and follows
// its parent's size. The label thus covers the plate from 7% to 93% across and from 20% to 80% up.
platform::RectTransform& Stretched(platform::GameObject& object, platform::Vec2 anchorMin,
                                   platform::Vec2 anchorMax) {
    platform::RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

void Notice::Show(platform::Scene& scene, const std::string& text) {
    // Looked up by name at each call, so no pointer is kept that could outlive the scene. Reusing
    // a notice that has gone depends on Find returning hidden objects too.
    platform::GameObject* object = scene.Find(std::string("/") + kName);
    if (!object) {
        const float width = static_cast<float>(platform::Screen::width());
        const float height = static_cast<float>(platform::Screen::height());
        platform::Canvas& canvas = platform::CreateScreenCanvas(scene, kName, {width, height});
        const auto& layers = platform::SortingLayers::Names();
        // The last sorting layer is used; the test is needed because back() on an empty list is
        // undefined.
        canvas.sortingLayerName = layers.empty() ? "Default" : layers.back();
        canvas.sortingOrder = kSortingOrder;
        object = &canvas.gameObject();
        // Sized by the shorter side, so that every screen shape reads the same.
        const float unit = std::min(width, height * 9 / 16);
        platform::GameObject& plate = scene.CreateObject("Plate", object);
        platform::RectTransform& rect = plate.MakeRect();
        // Both anchors sit at the middle of the bottom edge, so the size delta is the plate's full
        // size and the position below is measured up from that edge.
        rect.SetAnchorMin({0.5f, 0});
        rect.SetAnchorMax({0.5f, 0});
        // On a 1080 by 1920 screen the unit is 1080 and the plate 972 by 216. On 1920 by 1080 the
        // unit is 607.5, from the height, and the plate about 547 by 122.
        rect.SetSizeDelta({unit * 0.9f, unit * 0.2f});
        // In the middle, over whatever the menus hold there: it goes by itself.
        rect.SetAnchoredPosition({0, height * 0.5f});
        auto& image = plate.AddBehaviour<platform::Image>();
        image.sprite = OZPNGLoader::LoadOZPNG(kPlateContainer, kPlateSprite);
        image.type = platform::ImageType::Sliced;
        // Switched off here and on the label as well, since either one could otherwise catch the
        // taps meant for the screen below.
        image.raycastTarget = false;
        platform::GameObject& label = scene.CreateObject("Text", &plate);
        Stretched(label, {0.07f, 0.2f}, {0.93f, 0.8f});
        auto& line = label.AddBehaviour<platform::Text>();
        line.alignment = platform::TextAnchor::MiddleCenter;
        line.bestFit = true;
        // The casts drop the fraction: a unit of 1080 gives sizes from 27 to 48, the latter from
        // 48.6. Best fit picks a size between them, so a longer message is set smaller.
        line.minSize = static_cast<int>(unit * 0.025f);
        line.maxSize = static_cast<int>(unit * 0.045f);
        line.fontSize = line.maxSize;
        line.SetColor(platform::Color::White());
        line.raycastTarget = false;
        Notice& notice = object->AddBehaviour<Notice>();
        // Set as soon as the behaviour is added, because Show and Shown use the pointer without
        // testing it.
        notice.text_ = &line;
    }
    Notice* notice = object->GetBehaviour<Notice>();
    notice->text_->SetText(text);
    // Done for a new notice and a reused one alike, so each message gets the full time.
    notice->left_ = kSeconds;
    object->SetActive(true);
}

std::string Notice::Shown(const platform::Scene& scene) {
    const platform::GameObject* object = scene.Find(std::string("/") + kName);
    // A hidden notice still holds its last text, so being active is what counts as on show.
    if (!object || !object->activeSelf()) {
        return {};
    }
    return object->GetBehaviour<Notice>()->text_->text();
}

void Notice::Frame() {
    left_ -= platform::Time::deltaTime();
    if (left_ <= 0) {
        gameObject().SetActive(false);
    }
}

}  // namespace trio
