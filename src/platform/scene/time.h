#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// The time of the current frame, as the behaviours read it.
class Time {
  public:
    // Seconds since the previous frame.
    static float deltaTime() { return deltaTime_; }
    // Seconds of game time since the scene began.
    static double time() { return time_; }
    // Frames run since the scene began; the first frame is 1.
    static std::uint64_t frameCount() { return frameCount_; }

  private:
    friend class Scene;
    static void BeginFrame(float deltaTime);
    static void Reset();

    static inline float deltaTime_ = 0;
    static inline double time_ = 0;
    static inline std::uint64_t frameCount_ = 0;
};

// Gives the length of each frame: a fixed step, so that headless runs repeat exactly, or the wall
// clock, capped so that a stall (a dragged window, a breakpoint) does not leap the game ahead.
class FrameClock {
  public:
    static constexpr float kDefaultFixedStep = 1.0f / 60.0f;
    static constexpr float kMaxRealStep = 0.25f;

    explicit FrameClock(std::optional<float> fixedStep) : fixedStep_(fixedStep) {}

    float NextDelta();

  private:
    std::optional<float> fixedStep_;
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace platform
