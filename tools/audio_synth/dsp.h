#pragma once

#include "audio_synth/recipe.h"

namespace audio_synth {

// ln(1000): a time constant that falls by 60 dB over a given number of seconds.
constexpr double kSixtyDecibels = 6.907755278982137;
constexpr double kTwoPi = 6.283185307179586;

// The level of an envelope `time` seconds into a note held down for `gate` seconds. The release
// starts from wherever the note had got to, so a short note does not jump.
double EnvelopeLevel(const Adsr& envelope, double time, double gate);
// Seconds a note sounds in all: its gate, then its release down to -80 dB, or less when it
// dies away on its own before.
double EnvelopeSeconds(const Adsr& envelope, double gate);

// The correction that band-limits a saw or square at its jump (`phase` and `step` in periods).
double PolyBlep(double phase, double step);

// A state-variable filter in its trapezoidal form: it stays stable while its cutoff moves every
// sample.
class StateVariableFilter {
  public:
    struct Outputs {
        double low;
        double band;
        double high;
    };

    // `resonance` from 0 (none) to just below 1 (rings).
    void Tune(double hertz, double resonance);
    Outputs Process(double input);

  private:
    double a1_ = 0;
    double a2_ = 0;
    double a3_ = 0;
    double k_ = 2;
    double state1_ = 0;
    double state2_ = 0;
};

// A one-pole low-pass; the input minus it is the matching high-pass.
class OnePole {
  public:
    explicit OnePole(double hertz);
    double Process(double input) { return state_ += coefficient_ * (input - state_); }

  private:
    double coefficient_;
    double state_ = 0;
};

}  // namespace audio_synth
