#pragma once

#include <optional>
#include <string>

#include "platform/render/drawable.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace platform {

class Scene;

// A drawing layer for the UI below it. A root canvas, or one that overrides sorting, sorts its
// graphics as one group by its sorting layer and order; any other nested canvas belongs to the
// group above it. Graphics are hit-tested only under a canvas with hit-testing on.
class Canvas : public Behaviour, public SortingGroup {
  public:
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool hitTesting = false;

    // Whether no canvas stands above this one.
    bool IsRoot() const;
    std::optional<SortKey> GroupSortKey() const override;

    // The canvas on the object or the nearest one above it; null when there is none.
    static Canvas* Of(const GameObject& object);
};

// A new root canvas whose rectangle is a screen of `size` pixels, its lower-left corner at the
// world's origin.
Canvas& CreateScreenCanvas(Scene& scene, std::string name, Vec2 size);

}  // namespace platform
