/*
 * Turns the scene's hierarchy into a flat, sorted list of drawings and paints it. Collect walks
 * depth first from each root, handing the enclosing group's sort key down, and gathers the shown
 * drawables that have a key of their own or a group's. DrawOrder then sorts by key, and DrawScene
 * draws the result from bottom to top, between the renderer's begin and end calls when DrawFrame
 * is used.
 */
#include "platform/render/draw_order.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/render/renderer.h"
#include "platform/scene/exception_barrier.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Whether a class of behaviour draws or sorts a group, known once for each: most behaviours do
// neither, and a cast that fails walks the whole of a class's bases every frame.
struct Roles {
    bool drawable;
    bool group;
};

Roles RolesOf(Behaviour& behaviour) {
    // One table per thread, so lookups need no lock.
    thread_local std::unordered_map<const std::type_info*, Roles> known;
    // Behaviour is polymorphic, so typeid yields the object's actual class; the casts run only
    // when that class is first met.
    const auto [found, added] = known.try_emplace(&typeid(behaviour));
    if (added) {
        found->second = {dynamic_cast<Drawable*>(&behaviour) != nullptr,
                         dynamic_cast<SortingGroup*>(&behaviour) != nullptr};
    }
    return found->second;
}

// The key is passed by value: a group found here governs this object and its descendants, not its
// siblings.
void Collect(const GameObject& object, std::optional<SortKey> groupKey,
             std::vector<DrawItem>& items) {
    // Returning here leaves out the whole subtree, children included.
    if (!object.activeSelf() || object.destroyPending()) {
        return;
    }
    // Groups are looked up before anything is gathered, so a drawable added ahead of the group on
    // the same object still gets its key. If several groups give a key, the last one wins.
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        Behaviour& behaviour = object.BehaviourAt(i);
        if (!RolesOf(behaviour).group) {
            continue;
        }
        if (auto own = dynamic_cast<SortingGroup&>(behaviour).GroupSortKey()) {
            groupKey = own;
        }
    }
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        Behaviour& behaviour = object.BehaviourAt(i);
        if (!behaviour.shown() || !RolesOf(behaviour).drawable) {
            continue;
        }
        auto* drawable = dynamic_cast<Drawable*>(&behaviour);
        // Its own key beats the group's; with neither, the drawable is left out.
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
    // Stability keeps the walk's order among equal keys: a parent and child both at layer 0, order
    // 0 stay parent first, so the child is drawn over it.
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
