/*
 * Builds drum hits sample by sample and mixes them into the caller's buffer. RenderDrum tunes the
 * filters once for the kind of drum, then takes each sample from that kind's formula and scales it
 * by velocity and a short rise. Filters and phase start afresh with each hit, but the noise
 * generator is the caller's and moves on by one draw per sample, so the order in which hits are
 * rendered changes their sound.
 */
#include "audio_synth/drums.h"

#include <algorithm>
#include <cmath>

#include "audio_synth/buffer.h"
#include "audio_synth/dsp.h"

namespace audio_synth {
namespace {

constexpr double kDt = 1.0 / kSampleRate;

// exp(-t / tau) with tau such that it falls by 60 dB over `seconds`.
double Fall(double time, double seconds) {
    // Gives 1 at time 0 and a thousandth at `seconds`, which must be above 0. A negative time
    // would give more than 1, so callers hold it at 0 or above.
    return std::exp(-time * kSixtyDecibels / seconds);
}

// A millisecond's rise, so that no hit starts with a jump.
double Rise(double time) {
    return std::min(time / 0.001, 1.0);
}

// The pitch starts at tone * punch and sinks towards tone: with tone 50 and punch 4 from 200 Hz,
// reaching about 105 Hz after `sweep` seconds. Because it changes, the phase is summed up in
// cycles in the caller's variable; a sine of hertz * time would bend the pitch wrongly. Dividing
// by tanh(1.6) at the end brings an input of 1 back to 1.
double Kick(const Drum& drum, double time, double& phase, Prng& noise, OnePole& clickTone) {
    const double hertz = drum.tone * (1 + (drum.punch - 1) * std::exp(-time / drum.sweep));
    phase += hertz * kDt;
    const double body = std::sin(kTwoPi * phase) * Fall(time, drum.decay);
    const double click = drum.click * clickTone.Process(noise.Signed()) * Fall(time, 0.02);
    // A little saturation rounds the body into a thump.
    return std::tanh(1.6 * (body + click)) / std::tanh(1.6);
}

double Snare(const Drum& drum, double time, Prng& noise, StateVariableFilter& band,
             StateVariableFilter& air) {
    // Two sines whose weights add up to 1, the upper at no whole multiple of the lower. The body
    // dies within 0.12 s at most, while the rattle keeps the drum's full decay.
    const double body = (0.65 * std::sin(kTwoPi * drum.tone * time) +
                         0.35 * std::sin(kTwoPi * drum.tone * 1.62 * time)) *
                        Fall(time, std::min(drum.decay, 0.12));
    const double rattle =
        air.Process(band.Process(noise.Signed()).high).low * Fall(time, drum.decay);
    // `snappy` fades from body alone at 0 to rattle alone at 1.
    return (1 - drum.snappy) * body + drum.snappy * 1.6 * rattle;
}

double Clap(const Drum& drum, double time, Prng& noise, StateVariableFilter& band) {
    // Three hands a few milliseconds apart, then the room.
    double level = 0;
    for (int hand = 0; hand < 3; ++hand) {
        const double since = time - 0.011 * hand;
        if (since >= 0) {
            // The louder of the hands counts, not their sum, so each one at 0, 11 and 22 ms lifts
            // the level back to 1 and no higher.
            level = std::max(level, Fall(since, 0.035));
        }
    }
    if (time > 0.022) {
        // The room starts under the third hand at 0.6 and is heard once that hand has fallen below
        // it.
        level = std::max(level, 0.6 * Fall(time - 0.022, drum.decay));
    }
    return 2.2 * band.Process(noise.Signed()).band * level;
}

}  // namespace

double DrumSeconds(const Drum& drum) {
    // `decay` is the time for 60 dB, so 80/60 of it reaches 80 dB. The added 0.03 s covers falls
    // that begin late, at 22 ms in a clap and 12 ms in a shaker. A decay of 0.3 gives 0.43 s.
    return drum.decay * 80.0 / 60.0 + 0.03;
}

void RenderDrum(const Drum& drum, double velocity, Prng& noise, std::span<float> out) {
    // A buffer shorter than the hit cuts its end off; an empty one gets nothing.
    const std::size_t frames = std::min(out.size(), SecondsToFrames(DrumSeconds(drum)));
    double phase = 0;
    OnePole clickTone(3500);
    StateVariableFilter band;
    StateVariableFilter air;
    switch (drum.kind) {
        case DrumKind::Snare:
            band.Tune(1800, 0.2);
            // Wires rattle; they do not hiss.
            air.Tune(9000, 0);
            break;
        case DrumKind::Clap:
            band.Tune(drum.tone, 0.55);
            break;
        case DrumKind::Hat:
        case DrumKind::Shaker:
            band.Tune(drum.tone, 0.3);
            // The very top stays soft, so that the hats shimmer rather than hiss.
            air.Tune(13000, 0);
            break;
        case DrumKind::Kick:
            break;
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) * kDt;
        double sample = 0;
        switch (drum.kind) {
            case DrumKind::Kick:
                sample = Kick(drum, time, phase, noise, clickTone);
                break;
            case DrumKind::Snare:
                sample = Snare(drum, time, noise, band, air);
                break;
            case DrumKind::Clap:
                sample = Clap(drum, time, noise, band);
                break;
            case DrumKind::Hat:
                sample = 1.8 * air.Process(band.Process(noise.Signed()).high).low *
                         Fall(time, drum.decay);
                break;
            case DrumKind::Shaker: {
                // A shaker swells for a moment before it falls.
                const double swell = std::min(time / 0.012, 1.0);
                // The fall is held at 1 for the first 12 ms, until the swell is complete.
                sample = 1.8 * air.Process(band.Process(noise.Signed()).high).low * swell *
                         Fall(std::max(time - 0.012, 0.0), drum.decay);
                break;
            }
        }
        // Added, not assigned, so that overlapping hits mix.
        out[i] += static_cast<float>(velocity * Rise(time) * sample);
    }
}

}  // namespace audio_synth
