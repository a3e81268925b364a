#pragma once

#include <span>

#include "audio_synth/prng.h"
#include "audio_synth/recipe.h"

namespace audio_synth {

// Seconds a hit sounds.
double DrumSeconds(const Drum& drum);

// Adds one hit into `out` from its first sample on: a kick from a falling sine, the others from
// shaped noise.
void RenderDrum(const Drum& drum, double velocity, Prng& noise, std::span<float> out);

}  // namespace audio_synth
