/*
 * Advances the scene clock by each frame's step and measures that step.
 */
#include "platform/scene/time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(float deltaTime) {
    deltaTime_ = deltaTime;
    time_ += deltaTime;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0;
    time_ = 0;
    frameCount_ = 0;
}

float FrameClock::NextDelta() {
    if (fixedStep_) {
        return *fixedStep_;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier reading and gives 0; a stall of 2 seconds is cut to 0.25
    // below.
    const float delta = last_ ? std::chrono::duration<float>(now - *last_).count() : 0.0f;
    last_ = now;
    return std::clamp(delta, 0.0f, kMaxRealStep);
}

}  // namespace platform
