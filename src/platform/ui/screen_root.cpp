/*
 * Finds the objects that carry a screen and ranks the shown ones by what they draw. ShownScreens
 * collects them from the scene's roots and sorts them by their last item in the draw order;
 * ScreenAt takes the first of that list that holds the point. FindScreen and ScreenOf need no
 * ranking and only walk the tree, down from the roots or up from an object.
 */
#include "platform/ui/screen_root.h"

#include <algorithm>

#include "platform/render/draw_order.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

bool CarriesScreen(const GameObject& object) {
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        // ScreenRoot is not itself a Behaviour but a second base beside it, so each behaviour has
        // to be tested with a dynamic cast.
        if (dynamic_cast<const ScreenRoot*>(&object.BehaviourAt(i))) {
            return true;
        }
    }
    return false;
}

void Collect(GameObject& object, std::vector<GameObject*>& found) {
    // An inactive or dying object hides its whole subtree, so the walk stops there. A screen found
    // does not stop it: screens nested inside are collected too, after the outer one.
    if (!object.activeSelf() || object.destroyPending()) {
        return;
    }
    if (CarriesScreen(object)) {
        found.push_back(&object);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), found);
    }
}

GameObject* FindScreenBelow(GameObject& object, std::string_view name) {
    // A dying match is not returned, but its children are still searched. The first match in
    // depth-first order wins.
    if (object.name() == name && !object.destroyPending() && CarriesScreen(object)) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindScreenBelow(object.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* FindScreen(const Scene& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (GameObject* found = FindScreenBelow(scene.Root(i), name)) {
            return found;
        }
    }
    return nullptr;
}

const GameObject* ScreenOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (CarriesScreen(*at)) {
            return at;
        }
    }
    return nullptr;
}

const GameObject* ScreenAt(const Scene& scene, Vec2 screenPoint) {
    for (const GameObject* screen : ShownScreens(scene)) {
        const RectTransform* rect = screen->rectTransform();
        // A screen without a rectangle never holds a point and is passed over.
        if (rect && rect->rect().Contains(rect->InverseTransformPoint(screenPoint))) {
            return screen;
        }
    }
    return nullptr;
}

std::vector<GameObject*> ShownScreens(const Scene& scene) {
    std::vector<GameObject*> screens;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.Root(i), screens);
    }
    // A screen is above another when its drawings come later in the frame.
    const auto items = DrawOrder(scene);
    // The rank is the index of the last item drawn by the screen or anything below it, or -1 when
    // it draws nothing. With the items A, B, A the ranks are 2 for A and 1 for B, so A counts as
    // the upper one although it also draws first.
    auto topDrawing = [&](const GameObject* screen) {
        std::ptrdiff_t top = -1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const GameObject& drawn = items[i].behaviour->gameObject();
            if (&drawn == screen || screen->IsAncestorOf(drawn)) {
                top = static_cast<std::ptrdiff_t>(i);
            }
        }
        return top;
    };
    std::vector<std::pair<std::ptrdiff_t, GameObject*>> ranked;
    for (GameObject* screen : screens) {
        ranked.emplace_back(topDrawing(screen), screen);
    }
    // Equal ranks keep the order of collection: screens that draw nothing end up last in scene
    // order, and an outer screen whose last drawing belongs to a nested one comes before it.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<GameObject*> topmostFirst;
    for (const auto& [rank, screen] : ranked) {
        topmostFirst.push_back(screen);
    }
    return topmostFirst;
}

}  // namespace platform
