/*
 * Holds an emoji on the first frame of its idle animation and lets it play once whenever IdleTurns
 * grants a turn. Rest and Frame form a cycle: Rest freezes the animation and joins the line, Frame
 * takes the turn and notes when it ends, and Rest follows once that time is reached. turnEnds_
 * carries the state, as it has a value only while a turn plays.
 */
#include "core/smile.h"

#include <stdexcept>
#include <string>

#include "core/helper.h"
#include "core/idle_turns.h"
#include "platform/animation/armature_component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace trio {

void Smile::Wake() {
    armature_ = gameObject().GetBehaviour<platform::ArmatureComponent>();
    InitCorrectPosition();
    CorrectPosition();
}

void Smile::OnShown() {
    if (armature_) {
        Rest();
    }
}

void Smile::Frame() {
    if (!armature_) {
        return;
    }
    const double now = platform::Time::time();
    platform::AnimationPlayer& player = armature_->animation();
    if (turnEnds_) {
        if (now >= *turnEnds_) {
            Rest();
        }
    } else if (player.animation() && IdleTurns::TakeTurn(*this, gameObject().scene(), now)) {
        player.timeScale = 1;
        // A turn taken at 12 s with 1.5 s to play ends in the first frame at or after 13.5 s.
        turnEnds_ = now + player.playSeconds();
    }
}

void Smile::OnHidden() {
    IdleTurns::Leave(*this, gameObject().scene());
    turnEnds_.reset();
}

void Smile::Rest() {
    platform::AnimationPlayer& player = armature_->animation();
    if (player.animation()) {
        player.Play(player.animation()->name);
    }
    // The frame stays held until Frame sets the scale back to 1 for a turn.
    player.timeScale = 0;
    turnEnds_.reset();
    IdleTurns::Join(*this, gameObject().scene(), platform::Time::time());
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
    // The vertical part changes sign: an offset of (10, 4) at scale 0.5 gives (5, -2, 0).
    correct = {offset.x * scale.x, -(offset.y * scale.y), 0};
}

void Smile::CorrectPosition() {
    InitCorrectPosition();
    // The survival game moves its emoji by the correction from where they are; it comes with
    // that game's screen. Everywhere else an emoji sits at its parent's centre.
    transform().SetLocalPosition(correct);
}

}  // namespace trio
