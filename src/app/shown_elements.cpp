/*
 * Finds active objects by name and turns them into pointer positions. ElementCentre chains the
 * other functions: FindShownElement searches the shown screens and then the scene's roots through
 * FindShown, and CentreOf measures what was found.
 */
#include "app/shown_elements.h"

#include "platform/scene/scene.h"
#include "platform/ui/screen_root.h"

namespace app {

// The root itself is neither matched nor checked. An inactive child is skipped together with
// everything below it.
const platform::GameObject* FindShown(const platform::GameObject& root, const std::string& name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const platform::GameObject& child = root.Child(i);
        if (!child.activeSelf()) {
            continue;
        }
        if (child.name() == name) {
            return &child;
        }
        if (const auto* found = FindShown(child, name)) {
            return found;
        }
    }
    return nullptr;
}

const platform::GameObject* FindShownElement(const platform::Scene& scene,
                                             const std::string& name) {
    for (const platform::GameObject* screen : platform::ShownScreens(scene)) {
        if (const auto* element = FindShown(*screen, name)) {
            return element;
        }
    }
    // Also reached when screens are shown but none of them has the name. The root's own name is
    // compared here because FindShown looks only below it.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        const platform::GameObject& root = scene.Root(i);
        if (const auto* element =
                root.activeSelf() && root.name() == name ? &root : FindShown(root, name)) {
            return element;
        }
    }
    return nullptr;
}

platform::Vec2 CentreOf(const platform::GameObject& element) {
    if (const platform::RectTransform* rect = element.rectTransform()) {
        const auto corners = rect->WorldCorners();
        // Opposite corners: (100, 200) and (300, 260) give (200, 230).
        return (corners[0] + corners[2]) * 0.5f;
    }
    return element.transform().position().xy();
}

std::optional<platform::Vec2> ElementCentre(const platform::Scene& scene, const std::string& name) {
    const platform::GameObject* element = FindShownElement(scene, name);
    if (!element) {
        return std::nullopt;
    }
    return CentreOf(*element);
}

}  // namespace app
