#pragma once

#include <functional>

#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace trio {

// A one-shot pulse of its object's scale: for half of `T` seconds it grows at the speed that
// would reach `Target` in the whole of `T`, for the other half it shrinks back at that speed,
// and then it snaps to the exact scale it started from. It thus peaks half-way to `Target`
// (1.125 for a target of 1.25 from 1). The z scale, which the 2D scene has none of, is left out.
class ScaleTween : public platform::Behaviour {
  public:
    platform::Vec2 Target{1, 1};
    // Seconds a pulse lasts; a pulse asked for with none logs an error and keeps the scale.
    float T = 1;
    // Run when a pulse ends.
    std::function<void()> OnComplete;

    // Starts a pulse towards `Target` over `T`; while one runs it does nothing, so a new target
    // or duration waits for the next pulse.
    void DoTween();
    bool pulsing() const { return doTween_; }

  protected:
    void Frame() override;

  private:
    bool doTween_ = false;
    bool doneHalf_ = false;
    float speedX_ = 0;
    float speedY_ = 0;
    float elapsed_ = 0;
    platform::Vec2 start_;
    // The duration of the running pulse.
    float duration_ = 0;
};

}  // namespace trio
