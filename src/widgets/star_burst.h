#pragma once

#include "platform/scene/behaviour.h"

namespace trio {

// One star of a celebration burst, put on a new object at the centre of what bursts. When it
// first runs it draws its flight from the shared generator: a speed of a tenth to a half of the
// screen's width sideways and of its height up or down, each way at random, a spin of up to 3600
// degrees a second and a life of 1 to 3 seconds. It shows as sprite 0 of "star", a tenth of the
// screen's width across, on a drawing layer of its own on the sorting layer "Bursts" above the
// screens. It then flies, spins and falls (half the screen's height per second, each second)
// until its life is over, and destroys its object — or at once when the screen it celebrates is
// no longer on show.
class StarBurst : public platform::Behaviour {
  public:
    static constexpr const char* kSortingLayer = "Bursts";
    // Seconds a star flies.
    static constexpr float kShortestLife = 1;
    static constexpr float kLongestLife = 3;

    // The screen whose moment the star celebrates, for a star that is not its child (a burst
    // over the whole screen); a screen lives as long as the scene.
    const platform::GameObject* celebrated = nullptr;

  protected:
    void Start() override;
    void Frame() override;

  private:
    // Screen pixels per second.
    float xspeed_ = 0;
    float yspeed_ = 0;
    // The fall's acceleration, in screen pixels per second per second.
    float g_ = 0;
    // Degrees per second, counter-clockwise.
    float rspeed_ = 0;
    // The time over which g is given: a fall of half the screen's height per second, each second.
    float gt_ = 1;
    float lifetime_ = 0;
    float elapsed_ = 0;
};

}  // namespace trio
