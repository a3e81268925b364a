#pragma once

#include <string>

#include "platform/render/color.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace testing_support {

// A root canvas covering a screen of `width` × `height`, lower-left at the origin.
inline platform::Canvas& MakeScreenCanvas(platform::Scene& scene, const std::string& name,
                                          int sortingOrder = 0, float width = 1080,
                                          float height = 1920) {
    auto& canvas = platform::CreateScreenCanvas(scene, name, {width, height});
    canvas.sortingOrder = sortingOrder;
    canvas.hitTesting = true;
    return canvas;
}

// A plain coloured rectangle at `area` of the screen, under `parent` (whose rectangle starts at
// the screen's lower-left corner).
inline platform::Image& MakeBox(platform::GameObject& parent, const std::string& name,
                                platform::Rect area, platform::Color color) {
    platform::GameObject& object = parent.scene().CreateObject(name, &parent);
    platform::RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(area.size());
    rect.SetAnchoredPosition(area.min());
    auto& image = object.AddBehaviour<platform::Image>();
    image.SetColor(color);
    return image;
}

}  // namespace testing_support
