#pragma once

#include <chrono>

namespace platform {

// Paces the frames of a window: never faster than the display shows them (where presenting does
// not already wait for the display), and while the screen stands still, no frames at all until
// input arrives, a routine is due or the longest rest is over.
class FramePacer {
  public:
    // Behaviours that count frame time by themselves (a countdown, a pulse) still see time pass
    // while the screen stands still, in steps no longer than this.
    static constexpr double kLongestRest = 0.1;

    explicit FramePacer(int refreshRate);

    // Called after each frame: whether it showed something new, and how many seconds remain
    // until a routine is due (game time runs with the clock in a window).
    void Rest(bool frameChanged, double secondsUntilDue);

  private:
    using Clock = std::chrono::steady_clock;

    std::chrono::duration<double> period_;
    Clock::time_point frameStart_ = Clock::now();
};

}  // namespace platform
