#include "games/survival/row_emoji.h"

#include "platform/scene/game_object.h"

namespace trio {

std::vector<platform::GameObject*> RowEmoji::Shown(const platform::GameObject& row) {
    std::vector<platform::GameObject*> shown;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        platform::GameObject& child = row.Child(i);
        if (child.activeSelf() && !child.destroyPending() && child.name().starts_with("anim")) {
            shown.push_back(&child);
        }
    }
    return shown;
}

void RowEmoji::ShiftAll(platform::GameObject& row, float dx) {
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        platform::Transform& child = row.Child(i).transform();
        child.SetLocalPosition(child.localPosition() + platform::Vec3{dx, 0, 0});
    }
}

void RowEmoji::Shatter(platform::GameObject& row, platform::GameObject& emoji, platform::Vec3 at) {
    (void)row;
    (void)at;
    emoji.SetActive(false);
}

}  // namespace trio
