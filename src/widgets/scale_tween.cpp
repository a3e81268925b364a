/*
 * Runs a scale pulse in two halves. DoTween records the starting scale and works out a speed for
 * each axis, and Frame moves the scale by that speed, reverses it at half time and restores the
 * start at the end.
 */
#include "widgets/scale_tween.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace trio {

void ScaleTween::DoTween() {
    if (doTween_) {
        return;
    }
    doTween_ = true;
    doneHalf_ = false;
    start_ = transform().localScale();
    // Copied so that a change of T during the pulse does not move its middle or its end.
    duration_ = T;
    speedX_ = 0;
    speedY_ = 0;
    // A pulse of no time would divide by zero and blow the scale up for a frame.
    if (T > 0) {
        speedX_ = (Target.x - start_.x) / T;
        speedY_ = (Target.y - start_.y) / T;
    } else {
        platform::Log::Error(gameObject().Path() + ": a scale pulse of " + std::to_string(T) +
                             " seconds keeps its scale");
    }
    elapsed_ = 0;
}

void ScaleTween::Frame() {
    if (!doTween_) {
        return;
    }
    const float dt = platform::Time::deltaTime();
    elapsed_ += dt;
    const platform::Vec2 scale = transform().localScale();
    transform().SetLocalScale({scale.x + dt * speedX_, scale.y + dt * speedY_});
    // Tested before the half-way check, so a single long frame can only reach the half; the end
    // comes in a later frame at the earliest.
    if (doneHalf_ && elapsed_ >= duration_) {
        // Cleared before OnComplete, so that the callback can start the next pulse with DoTween.
        doTween_ = false;
        // Frames rarely add up to exactly equal halves, so the small remainder is removed here.
        transform().SetLocalScale(start_);
        if (OnComplete) {
            OnComplete();
        }
    }
    if (!doneHalf_ && elapsed_ >= duration_ * 0.5f) {
        doneHalf_ = true;
        speedX_ = -speedX_;
        speedY_ = -speedY_;
    }
}

}  // namespace trio
