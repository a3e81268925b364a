#include "core/smile.h"

#include <stdexcept>
#include <string>

#include "core/helper.h"
#include "platform/scene/game_object.h"

namespace trio {

void Smile::Wake() {
    InitCorrectPosition();
    CorrectPosition();
}

void Smile::InitCorrectPosition() {
    std::string_view name = gameObject().name();
    if (name.starts_with("anim")) {
        name.remove_prefix(4);
    }
    const auto kind = EmojiNamed(name);
    if (!kind) {
        throw std::invalid_argument("the emoji object \"" + gameObject().name() +
                                    "\" is named after no emoji");
    }
    EmojiType = *kind;
    const platform::Vec2 offset = Helper::EmojiDict().at(EmojiType).Offset;
    const platform::Vec2 scale = transform().localScale();
    correct = {offset.x * scale.x, -(offset.y * scale.y), 0};
}

void Smile::CorrectPosition() {
    InitCorrectPosition();
    // The survival game moves its emoji by the correction from where they are; it comes with
    // that game's screen. Everywhere else an emoji sits at its parent's centre.
    transform().SetLocalPosition(correct);
}

}  // namespace trio
