#pragma once

#include "audio_synth/buffer.h"
#include "audio_synth/recipe.h"

namespace audio_synth {

// The finished clip of a recipe: played, mixed, joined into a loop or rung out, and brought to
// its loudness.
Stereo RenderClip(const Recipe& recipe);

}  // namespace audio_synth
