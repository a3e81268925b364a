#pragma once

#include <algorithm>
#include <limits>

namespace platform {

// When the next frame must come for what changes on a clock of its own (a decoration's step, an
// animation's next frame): a window whose screen otherwise stands still rests until then, not
// for its longest rest, so that such motion keeps its own rate.
class FrameWakeups {
  public:
    // Something on show will look different in `seconds`.
    static void In(double seconds) { soonest_ = std::min(soonest_, std::max(0.0, seconds)); }
    // The soonest asked for since the last call, which it forgets; infinity when none was.
    static double TakeSoonest() {
        const double soonest = soonest_;
        soonest_ = std::numeric_limits<double>::infinity();
        return soonest;
    }

  private:
    static inline double soonest_ = std::numeric_limits<double>::infinity();
};

}  // namespace platform
