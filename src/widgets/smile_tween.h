#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/decoration_clock.h"

namespace trio {

// An endless gentle rocking of a picture, for form descriptions to attach by name. Each time
// its object is shown it stands upright about its centre; it then turns 30 degrees one way in
// the first half second and swings 60 degrees back and forth every second after, between +30
// and −30, turning 30 times a second as a decoration does.
class SmileTween : public platform::Behaviour {
  protected:
    void OnShown() override;
    void Start() override;
    void Frame() override;

  private:
    // The swing, in degrees either side of upright.
    static constexpr float Target = 30;

    // Seconds of the current swing: half a swing first, whole swings after.
    float T_ = 0.5f;
    // +1 or −1: which way it turns.
    float mult_ = 1;
    // Degrees per second.
    float speed_ = 0;
    float elapsed_ = 0;
    platform::DecorationClock clock_;
    // The layout pass has placed the screen, so turning can no longer skew its place.
    bool laidOut_ = false;
};

}  // namespace trio
