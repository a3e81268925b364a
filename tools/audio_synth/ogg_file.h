#pragma once

#include <cstdint>
#include <vector>

#include "audio_synth/buffer.h"

namespace audio_synth {

// The bytes of an OGG Vorbis file of the audio. The stream's serial number is the caller's and
// the file carries no date, so the same audio always gives the same bytes.
std::vector<std::uint8_t> EncodeOgg(const Stereo& audio, std::uint32_t serial);

}  // namespace audio_synth
