#pragma once

#include <vector>

#include "platform/scene/vector.h"

namespace platform {
class GameObject;
}

namespace trio {

// The emoji of a survival row: its children, left to right, each centred in its cell.
class RowEmoji {
  public:
    // The sprite container of every emoji's face at rest, numbered by kind.
    static constexpr const char* kFacesContainer = "emoji_faces";

    RowEmoji() = delete;

    // The emoji of `row` still in play: shown, and not being destroyed this frame.
    static std::vector<platform::GameObject*> Shown(const platform::GameObject& row);
    // Moves every child of `row` by `dx` along the row.
    static void ShiftAll(platform::GameObject& row, float dx);
    // Takes `emoji` out of play and shatters a picture of its face in its place, at `at` in the
    // row.
    static void Shatter(platform::GameObject& row, platform::GameObject& emoji, platform::Vec3 at);
};

}  // namespace trio
