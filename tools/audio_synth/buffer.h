#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace audio_synth {

// Every clip of the game is 44.1 kHz stereo, the rate the mixer opens.
constexpr int kSampleRate = 44100;

// Two channels of float samples, full scale at ±1.
struct Stereo {
    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}

    std::size_t frames() const { return left.size(); }
    void Resize(std::size_t frames) {
        left.resize(frames);
        right.resize(frames);
    }

    std::vector<float> left;
    std::vector<float> right;
};

inline double DecibelsToGain(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

inline double GainToDecibels(double gain) {
    return 20.0 * std::log10(gain);
}

inline std::size_t SecondsToFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

}  // namespace audio_synth
