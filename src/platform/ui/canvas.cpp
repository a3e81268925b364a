/*
 * Finds the canvas an object belongs to and decides whether a canvas sorts as a group of its own.
 * IsRoot() and GroupSortKey() both rest on the upward walk in Of().
 */
#include "platform/ui/canvas.h"

#include "platform/render/sorting_layers.h"
#include "platform/scene/scene.h"

namespace platform {

bool Canvas::IsRoot() const {
    const GameObject* parent = gameObject().parent();
    // The search starts at the parent because Of() also checks the object it is given and would
    // find this canvas.
    return !parent || !Of(*parent);
}

std::optional<SortKey> Canvas::GroupSortKey() const {
    if (!overrideSorting && !IsRoot()) {
        return std::nullopt;
    }
    return SortKey{SortingLayers::Index(sortingLayerName), sortingOrder};
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (auto* canvas = at->GetBehaviour<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas& CreateScreenCanvas(Scene& scene, std::string name, Vec2 size) {
    GameObject& object = scene.CreateObject(std::move(name));
    RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    return object.AddBehaviour<Canvas>();
}

}  // namespace platform
