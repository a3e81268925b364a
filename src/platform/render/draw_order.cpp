/*
 * Walks the object tree depth first, gathers the visible drawables with the sort key each one ends
 * up with, and sorts them into painting order. DrawFrame wraps that drawing between the renderer's
 * BeginFrame and EndFrame.
 */
#include "platform/render/draw_order.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/scene/exception_barrier.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// `groupKey` is passed by value, so a group found here affects this object and its descendants but
// not its siblings.
void Collect(const GameObject& object, std::optional<SortKey> groupKey,
             std::vector<DrawItem>& items) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.activeSelf() || object.destroyPending()) {
        return;
    }
    // Groups are looked up in a pass of their own, so a drawable listed before the group on the
    // same object still gets its key.
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        if (auto* group = dynamic_cast<SortingGroup*>(&object.BehaviourAt(i))) {
            if (auto own = group->GroupSortKey()) {
                groupKey = own;
            }
        }
    }
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        Behaviour& behaviour = object.BehaviourAt(i);
        auto* drawable = dynamic_cast<Drawable*>(&behaviour);
        if (!drawable || !behaviour.shown()) {
            continue;
        }
        // Its own key wins over the group's; a drawable with neither is left out.
        if (auto own = drawable->OwnSortKey()) {
            items.push_back({drawable, &behaviour, *own});
        } else if (groupKey) {
            items.push_back({drawable, &behaviour, *groupKey});
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), groupKey, items);
    }
}

}  // namespace

std::vector<DrawItem> DrawOrder(const Scene& scene) {
    std::vector<DrawItem> items;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.Root(i), std::nullopt, items);
    }
    // Stability keeps the tree order among equal keys. Layer decides before order, so layer 0,
    // order 9 is painted before layer 1, order 5.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    return items;
}

void DrawScene(const Scene& scene, Renderer& renderer) {
    for (const DrawItem& item : DrawOrder(scene)) {
        RunGuarded(&item.behaviour->gameObject(), item.behaviour, "Draw",
                   [&] { item.drawable->Draw(renderer); });
    }
}

void DrawFrame(const Scene& scene, Renderer& renderer, Color background) {
    renderer.BeginFrame(background);
    DrawScene(scene, renderer);
    renderer.EndFrame();
}

}  // namespace platform
