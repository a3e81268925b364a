#pragma once

#include <optional>

namespace platform {

class Renderer;

// Where a drawing goes in the frame: by sorting layer (its index in the configured order), then
// by order within the layer; ties go by place in the hierarchy.
struct SortKey {
    int layer = 0;
    int order = 0;

    friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

// Something a behaviour draws. Behaviours that draw derive from it as well as from Behaviour.
class Drawable {
  public:
    virtual ~Drawable() = default;

    // A sorting of its own (sprite renderers); none means it belongs to the enclosing sorting
    // group and is drawn only inside one.
    virtual std::optional<SortKey> OwnSortKey() const { return std::nullopt; }
    virtual void Draw(Renderer& renderer) = 0;
};

// An object that sorts the drawings below it as one group (a canvas).
class SortingGroup {
  public:
    virtual ~SortingGroup() = default;

    // The group's own sorting; none means it takes that of the group above it.
    virtual std::optional<SortKey> GroupSortKey() const = 0;
};

}  // namespace platform
