/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples with left and right
 * interleaved. The sizes in the header come from the frame count before any sample is written, so
 * nothing has to be patched afterwards. Numbers go through one helper that writes the lowest byte
 * first, as the format demands on any host.
 */
#include "audio_synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace audio_synth {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
    }
}

void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void PutSample(std::vector<std::uint8_t>& out, float sample) {
    // Clamping first makes loud peaks flatten instead of wrapping round to the other sign. The
    // scale is the same both ways, so -1 becomes -32767 and 0.5 becomes 16384.
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
    // The unsigned cast keeps the two's complement bits: -1 is written as ff ff.
    Put(out, static_cast<std::uint16_t>(value), 2);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Stereo& audio) {
    constexpr std::uint32_t kChannels = 2;
    constexpr std::uint32_t kBytesPerFrame = 2 * kChannels;
    const auto dataBytes = static_cast<std::uint32_t>(audio.frames() * kBytesPerFrame);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of the data
    // chunk's head, then the samples.
    Put(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, kChannels, 2);
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * kBytesPerFrame, 4);
    Put(out, kBytesPerFrame, 2);
    Put(out, 16, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        PutSample(out, audio.left[i]);
        PutSample(out, audio.right[i]);
    }
    return out;
}

}  // namespace audio_synth
