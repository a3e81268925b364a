#pragma once

#include <vector>

#include "audio_synth/buffer.h"
#include "audio_synth/recipe.h"

namespace audio_synth {

// A room: eight damped combs in parallel and four all-passes in a row per side, the right side
// a little longer than the left for width. Both ends are linear, so a loop can fold its tail.
class RoomReverb {
  public:
    explicit RoomReverb(const Reverb& settings);

    // Adds the room's answer to the mono `send` into `out`.
    void Process(const std::vector<float>& send, Stereo& out) const;
    // Seconds until it has fallen by 80 dB.
    double TailSeconds() const;

  private:
    double feedback_;
    double damping_;
};

// Echoes that bounce from side to side, each darker than the one before.
class PingPongDelay {
  public:
    PingPongDelay(const Delay& settings, double beatSeconds);

    void Process(const std::vector<float>& send, Stereo& out) const;
    double TailSeconds() const;

  private:
    Delay settings_;
    std::size_t frames_;
};

}  // namespace audio_synth
