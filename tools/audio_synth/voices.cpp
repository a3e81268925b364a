#include "audio_synth/voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio_synth/buffer.h"
#include "audio_synth/drums.h"
#include "audio_synth/dsp.h"

namespace audio_synth {
namespace {

constexpr double kDt = 1.0 / kSampleRate;
// Where band-limited tones stop: a little under half the rate.
constexpr double kTopHertz = 0.45 * kSampleRate;

// The pitch of a note over time: its bend and its vibrato.
class PitchCurve {
  public:
    PitchCurve(const Instrument& instrument, double pitch)
        : bend_(instrument.bend), vibrato_(instrument.vibrato), pitch_(pitch) {}

    double Hertz(double time) const {
        double midi = pitch_;
        if (bend_.time > 0) {
            const double done = std::min(time / bend_.time, 1.0);
            // Eased out, as a voice or a slide whistle settles on its note.
            const double eased = 1 - (1 - done) * (1 - done);
            midi += bend_.from + (bend_.to - bend_.from) * eased;
        }
        if (vibrato_.cents > 0 && time > vibrato_.delay) {
            const double depth = std::min((time - vibrato_.delay) / 0.3, 1.0) * vibrato_.cents;
            midi += depth / 100 * std::sin(kTwoPi * vibrato_.rate * (time - vibrato_.delay));
        }
        return MidiToHertz(midi);
    }

  private:
    Bend bend_;
    Vibrato vibrato_;
    double pitch_;
};

double Wrap(double phase) {
    return phase - std::floor(phase);
}

double OscillatorSample(Wave wave, double phase, double step, double width) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Starts at zero; its overtones fall fast enough to need no band-limiting.
            return 1 - 4 * std::abs(Wrap(phase + 0.25) - 0.5);
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::Square: {
            const double naive = phase < width ? 1 : -1;
            // Less the pulse's mean, so that narrow pulses carry no offset.
            return naive + PolyBlep(phase, step) - PolyBlep(Wrap(phase + 1 - width), step) -
                   (2 * width - 1);
        }
        case Wave::Noise:
            // Drawn from the generator by the caller.
            break;
    }
    return 0;
}

// The raw tone of each source, sample by sample, before filter and envelope.
class ToneGenerator {
  public:
    ToneGenerator(const Source& source, const NoteOn& note, Prng& noise)
        : source_(source), note_(note), noise_(noise) {
        if (const auto* oscillator = std::get_if<Oscillator>(&source_)) {
            for (int i = 0; i < oscillator->unison; ++i) {
                const double spread = oscillator->unison == 1
                                          ? 0
                                          : static_cast<double>(i) / (oscillator->unison - 1) - 0.5;
                detunes_.push_back(std::exp2(spread * oscillator->detune / 1200));
                // One voice starts still; a unison starts scattered, as real players do.
                phases_.push_back(oscillator->unison == 1 ? 0 : noise_.Unit());
            }
        } else if (std::holds_alternative<Fm>(source_)) {
            // The carrier's and the modulator's.
            phases_.assign(2, 0);
        }
        if (const auto* pluck = std::get_if<Pluck>(&source_)) {
            StartString(*pluck);
        }
    }

    double Next(double hertz, double time) {
        if (const auto* oscillator = std::get_if<Oscillator>(&source_)) {
            return NextOscillator(*oscillator, hertz);
        }
        if (const auto* fm = std::get_if<Fm>(&source_)) {
            return NextFm(*fm, hertz, time);
        }
        return NextString();
    }

  private:
    double NextOscillator(const Oscillator& oscillator, double hertz) {
        double sum = 0;
        if (oscillator.wave == Wave::Noise) {
            sum = noise_.Signed();
        } else {
            for (std::size_t i = 0; i < phases_.size(); ++i) {
                const double step = hertz * detunes_[i] * kDt;
                sum += OscillatorSample(oscillator.wave, phases_[i], step, oscillator.width);
                phases_[i] = Wrap(phases_[i] + step);
            }
            sum /= std::sqrt(static_cast<double>(phases_.size()));
        }
        if (oscillator.sub > 0) {
            sum += oscillator.sub * std::sin(kTwoPi * subPhase_);
            subPhase_ = Wrap(subPhase_ + hertz / 2 * kDt);
        }
        if (oscillator.noise > 0) {
            sum += oscillator.noise * noise_.Signed();
        }
        return sum;
    }

    double NextFm(const Fm& fm, double hertz, double time) {
        const double fall = std::exp(-time * kSixtyDecibels / fm.indexDecay);
        // Harder notes are brighter.
        double index = fm.index * (fm.indexSustain + (1 - fm.indexSustain) * fall) *
                       (0.6 + 0.4 * note_.velocity);
        // The sidebands that matter reach about (index + 1) modulator widths above the carrier;
        // high notes keep them under the top of the band rather than fold them back down.
        const double modulator = hertz * fm.ratio;
        index = std::clamp((kTopHertz - hertz) / modulator - 1, 0.0, index);
        const double out = std::sin(kTwoPi * phases_[0] + index * std::sin(kTwoPi * phases_[1]));
        phases_[0] = Wrap(phases_[0] + hertz * kDt);
        phases_[1] = Wrap(phases_[1] + hertz * fm.ratio * kDt);
        return out;
    }

    // A delay line a period long, filled with a burst of noise and fed back through an
    // averaging filter that takes a little of the highs on every round, as a plucked string
    // loses them; an all-pass tunes the loop between whole samples.
    void StartString(const Pluck& pluck) {
        const double hertz = MidiToHertz(note_.pitch);
        const double period = kSampleRate / hertz;
        const auto length = static_cast<std::size_t>(std::max(2.0, std::floor(period - 0.5)));
        const double fraction = std::clamp(period - 0.5 - static_cast<double>(length), 0.0, 1.0);
        allpass_ = (1 - fraction) / (1 + fraction);
        loss_ = std::pow(10.0, -3.0 / (pluck.ring * hertz));
        line_.resize(length);
        OnePole soften(200 + 12000 * pluck.brightness * pluck.brightness);
        double mean = 0;
        for (double& sample : line_) {
            sample = soften.Process(noise_.Signed());
            mean += sample;
        }
        mean /= static_cast<double>(length);
        double peak = 1e-9;
        for (double& sample : line_) {
            sample -= mean;
            peak = std::max(peak, std::abs(sample));
        }
        for (double& sample : line_) {
            sample /= peak;
        }
    }

    double NextString() {
        const double out = line_[position_];
        const double averaged = 0.5 * (out + previous_);
        previous_ = out;
        const double tuned = allpass_ * averaged + allpassIn_ - allpass_ * allpassOut_;
        allpassIn_ = averaged;
        allpassOut_ = tuned;
        line_[position_] = loss_ * tuned;
        position_ = (position_ + 1) % line_.size();
        return out;
    }

    const Source& source_;
    const NoteOn& note_;
    Prng& noise_;
    std::vector<double> phases_;
    std::vector<double> detunes_;
    double subPhase_ = 0;
    std::vector<double> line_;
    std::size_t position_ = 0;
    double previous_ = 0;
    double allpass_ = 0;
    double allpassIn_ = 0;
    double allpassOut_ = 0;
    double loss_ = 1;
};

void RenderTone(const Instrument& instrument, const NoteOn& note, Prng& noise,
                std::span<float> out) {
    const std::size_t frames = std::min(out.size(), SecondsToFrames(NoteSeconds(instrument, note)));
    const PitchCurve pitch(instrument, note.pitch);
    ToneGenerator tone(instrument.source, note, noise);
    StateVariableFilter filter;
    const double keyFollow = instrument.filter ? std::pow(MidiToHertz(note.pitch) / MidiToHertz(60),
                                                          instrument.filter->keyTrack)
                                               : 1;
    for (std::size_t i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) * kDt;
        double sample = tone.Next(pitch.Hertz(time), time);
        if (instrument.filter) {
            const Filter& settings = *instrument.filter;
            // Retuned every few samples: the envelope moves slowly against the rate.
            if (i % 8 == 0) {
                const double opened =
                    settings.amount * EnvelopeLevel(settings.envelope, time, note.gate);
                filter.Tune(settings.cutoff * keyFollow * std::exp2(opened), settings.resonance);
            }
            sample = filter.Process(sample).low;
        }
        out[i] += static_cast<float>(sample * note.velocity *
                                     EnvelopeLevel(instrument.envelope, time, note.gate));
    }
}

}  // namespace

double NoteSeconds(const Instrument& instrument, const NoteOn& note) {
    if (const auto* drum = std::get_if<Drum>(&instrument.source)) {
        return DrumSeconds(*drum);
    }
    return EnvelopeSeconds(instrument.envelope, note.gate);
}

void RenderNote(const Instrument& instrument, const NoteOn& note, Prng& noise,
                std::span<float> out) {
    if (const auto* drum = std::get_if<Drum>(&instrument.source)) {
        RenderDrum(*drum, note.velocity, noise, out);
    } else {
        RenderTone(instrument, note, noise, out);
    }
}

}  // namespace audio_synth
