#pragma once

#include <cstdint>
#include <vector>

#include "audio_synth/buffer.h"

namespace audio_synth {

// The bytes of a 16-bit PCM WAV file at 44.1 kHz, stereo.
std::vector<std::uint8_t> EncodeWav(const Stereo& audio);

}  // namespace audio_synth
