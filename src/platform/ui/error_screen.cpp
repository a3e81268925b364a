/*
 * Builds a canvas with a background and two labels on the first call; later calls find it by its
 * root path, replace the texts and activate it again. That lookup depends on the object names
 * given at creation.
 */
#include "platform/ui/error_screen.h"

#include <algorithm>

#include "platform/render/color.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// Above anything a game puts on the last layer.
constexpr int kSortingOrder = 1 << 20;

// A child stretched between two anchors of its parent.
GameObject& Stretched(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // The size delta is added to the area between the anchors, so zero makes the child fill
    // exactly that area.
    rect.SetSizeDelta({0, 0});
    return object;
}

Text& Label(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, int size,
            TextAnchor alignment) {
    auto& text = Stretched(parent, name, anchorMin, anchorMax).AddBehaviour<Text>();
    text.fontSize = size;
    text.alignment = alignment;
    text.SetColor(Color::White());
    text.raycastTarget = false;
    return text;
}

}  // namespace

GameObject& ErrorScreen::Show(Scene& scene, const std::string& title, const std::string& details) {
    if (GameObject* shown = scene.Find(std::string("/") + kName)) {
        // The title and details are created together with the root, so neither lookup is checked
        // for null; a name changed below must change here too.
        shown->Find("Title")->GetBehaviour<Text>()->SetText(title);
        shown->Find("Details")->GetBehaviour<Text>()->SetText(details);
        shown->SetActive(true);
        return *shown;
    }
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    Canvas& canvas = CreateScreenCanvas(scene, kName, {width, height});
    const auto& layers = SortingLayers::Names();
    canvas.sortingLayerName = layers.empty() ? "Default" : layers.back();
    canvas.sortingOrder = kSortingOrder;
    canvas.hitTesting = true;
    GameObject& screen = canvas.gameObject();
    Stretched(screen, "Background", {0, 0}, {1, 1})
        .AddBehaviour<Image>()
        .SetColor(Color::FromBytes(36, 32, 56));
    // Sized by the shorter side, so that every screen shape reads the same.
    const float unit = std::min(width, height * 9 / 16);
    // A 1080 by 1920 screen gives a unit of 1080, so the title's size is 75 (75.6 cut down) and
    // the details' is 37. At 1920 by 1080 the unit is 607.5, which gives 42 and 21.
    Label(screen, "Title", {0.08f, 0.62f}, {0.92f, 0.8f}, static_cast<int>(unit * 0.07f),
          TextAnchor::LowerCenter)
        .SetText(title);
    Label(screen, "Details", {0.08f, 0.1f}, {0.92f, 0.58f}, static_cast<int>(unit * 0.035f),
          TextAnchor::UpperCenter)
        .SetText(details);
    return screen;
}

bool ErrorScreen::IsShown(const Scene& scene) {
    const GameObject* screen = scene.Find(std::string("/") + kName);
    // A screen that exists but was deactivated counts as not shown.
    return screen && screen->activeSelf();
}

}  // namespace platform
