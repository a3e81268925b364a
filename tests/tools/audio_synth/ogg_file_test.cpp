/*
 * Encodes two sine tones to Ogg Vorbis in memory, decodes the bytes with vorbisfile and compares
 * the result with the input. Reading and Read let the library pull from a byte vector as if it
 * were a file.
 */
#include "audio_synth/ogg_file.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio_synth/master.h"

namespace audio_synth {
namespace {

// Read moves `position` forward and never past the end of `bytes`, which must outlive the reading.
struct Reading {
    const std::vector<std::uint8_t>* bytes;
    std::size_t position = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& reading = *static_cast<Reading*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = reading.bytes->size() - reading.position;
    const std::size_t taken = std::min(wanted, left);
    std::memcpy(out, reading.bytes->data() + reading.position, taken);
    reading.position += taken;
    // Follows fread: the result counts items, not bytes, and 0 at the end of the data tells the
    // library to stop.
    return size == 0 ? 0 : taken / size;
}

// Decodes the whole file as the game's mixer would.
Stereo Decode(const std::vector<std::uint8_t>& bytes) {
    Reading reading{&bytes};
    OggVorbis_File file;
    // Without a seek function the stream is read once from front to back, and without a close
    // function the bytes stay with the caller.
    const ov_callbacks callbacks{Read, nullptr, nullptr, nullptr};
    EXPECT_EQ(ov_open_callbacks(&reading, &file, nullptr, 0, callbacks), 0);
    Stereo audio;
    float** channels = nullptr;
    int section = 0;
    long got = 0;
    // Zero is the end and a negative number an error. Both end the loop, so a broken stream shows
    // up as too few frames.
    while ((got = ov_read_float(&file, &channels, 4096, &section)) > 0) {
        audio.left.insert(audio.left.end(), channels[0], channels[0] + got);
        audio.right.insert(audio.right.end(), channels[1], channels[1] + got);
    }
    ov_clear(&file);
    return audio;
}

TEST(OggFileTest, DecodesToTheSameLengthUnderTheCeilingWithTheSameBytesEachTime) {
    // A length that is no whole number of the encoder's blocks.
    Stereo tone(SecondsToFrames(1.3) + 17);
    const double level = DecibelsToGain(kCeilingDecibels);
    for (std::size_t i = 0; i < tone.frames(); ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        tone.left[i] = static_cast<float>(level * std::sin(6.2832 * 440 * time));
        tone.right[i] = static_cast<float>(level * std::sin(6.2832 * 660 * time));
    }
    const auto bytes = EncodeOgg(tone, 42);
    EXPECT_EQ(EncodeOgg(tone, 42), bytes);
    const Stereo decoded = Decode(bytes);
    EXPECT_EQ(decoded.frames(), tone.frames());
    // The codec is lossy and may overshoot the input's peak, so the decoded sound gets its own
    // limit of -1 dB.
    EXPECT_LT(Peak(decoded), DecibelsToGain(-1.0));
    EXPECT_NEAR(Rms(decoded), Rms(tone), 0.01);
}

}  // namespace
}  // namespace audio_synth
