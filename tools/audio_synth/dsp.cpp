/*
 * Holds the sound-shaping mathematics: envelope levels over time, the smoothing of waveform jumps,
 * and the coefficients and steps of the filters. The filters carry state from sample to sample, so
 * Tune must come before Process.
 */
#include "audio_synth/dsp.h"

#include <algorithm>
#include <cmath>

#include "audio_synth/buffer.h"

namespace audio_synth {
namespace {

constexpr double kEightyOverSixty = 80.0 / 60.0;

double HeldLevel(const Adsr& envelope, double time) {
    if (time < envelope.attack) {
        return time / envelope.attack;
    }
    // Exactly 1 when the attack ends, then down towards sustain.
    return envelope.sustain + (1 - envelope.sustain) * std::exp(-(time - envelope.attack) *
                                                                kSixtyDecibels / envelope.decay);
}

}  // namespace

double EnvelopeLevel(const Adsr& envelope, double time, double gate) {
    if (time < gate) {
        return HeldLevel(envelope, time);
    }
    // Falls from the level held at the gate, so a note let go half-way through its attack fades
    // from 0.5 without a jump.
    return HeldLevel(envelope, gate) * std::exp(-(time - gate) * kSixtyDecibels / envelope.release);
}

double EnvelopeSeconds(const Adsr& envelope, double gate) {
    const double released = gate + envelope.release * kEightyOverSixty;
    if (envelope.sustain > 0) {
        return released;
    }
    return std::min(released, envelope.attack + envelope.decay * kEightyOverSixty);
}

double PolyBlep(double phase, double step) {
    // Runs from -1 just after the wrap to 0 one step later; the other branch climbs from 0 to 1
    // just before it.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

void StateVariableFilter::Tune(double hertz, double resonance) {
    // tan grows without bound towards half the sample rate.
    const double cutoff = std::clamp(hertz, 20.0, 0.45 * kSampleRate);
    const double g = std::tan(kTwoPi / 2 * cutoff / kSampleRate);
    // Stays at 0.04 or more, so some damping remains.
    k_ = 2 - 2 * std::clamp(resonance, 0.0, 0.98);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(double input) {
    const double v3 = input - state2_;
    const double v1 = a1_ * state1_ + a2_ * v3;
    const double v2 = state2_ + a2_ * state1_ + a3_ * v3;
    state1_ = 2 * v1 - state1_;
    state2_ = 2 * v2 - state2_;
    return {v2, v1, input - k_ * v1 - v2};
}

OnePole::OnePole(double hertz)
    : coefficient_(1 - std::exp(-kTwoPi * std::min(hertz, 0.45 * kSampleRate) / kSampleRate)) {}

}  // namespace audio_synth
