#pragma once

#include "platform/scene/frame_wakeups.h"

namespace platform {

// The time of a decoration that moves on its own (a rocking star, the splash's turning emoji): it
// passes in steps of a thirtieth of a second, which the eye does not tell from smooth motion, so
// that a screen whose only motion is decorations paints 30 frames a second, not the display's 60.
class DecorationClock {
  public:
    static constexpr float kStep = 1.0f / 30.0f;

    // The seconds to move by in a frame `deltaTime` long: none until a step has gathered, then
    // all that has.
    float Advance(float deltaTime) {
        gathered_ += deltaTime;
        // Two frames of a sixtieth of a second make a step, whatever their rounding.
        if (gathered_ < kStep * 0.99f) {
            FrameWakeups::In(kStep - gathered_);
            return 0;
        }
        const float step = gathered_;
        gathered_ = 0;
        FrameWakeups::In(kStep);
        return step;
    }

  private:
    float gathered_ = 0;
};

}  // namespace platform
