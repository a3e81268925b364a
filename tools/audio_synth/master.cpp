/*
 * Finishing steps for a whole rendered stereo clip: measuring it, centring it, closing and turning
 * loops, trimming, setting its level and fading its ends. They work in place and treat both
 * channels alike, so left and right keep a common length. Order matters: FoldLoop sums samples, so
 * run after SetLoudness it could push peaks back over the ceiling, while the fades can only lower
 * a level and may follow it.
 */
#include "audio_synth/master.h"

#include <algorithm>
#include <cmath>

#include "audio_synth/dsp.h"

namespace audio_synth {
namespace {

// Where the soft limit starts bending, below the ceiling.
constexpr double kKneeDecibels = 6;

template <typename Function>
void ForEachChannel(Stereo& audio, Function function) {
    function(audio.left);
    function(audio.right);
}

// Works on the magnitude and puts the sign back at the end, so both halves of a wave bend alike.
// With a knee of 0.42 and a ceiling of 0.84, a sample of 0.3 passes unchanged and one of 1.0 comes
// out near 0.79.
float SoftLimit(float sample, double knee, double ceiling) {
    const double size = std::abs(sample);
    if (size <= knee) {
        return sample;
    }
    // Slope 1 at the knee, flattening towards the ceiling, never reaching it.
    const double bent = knee + (ceiling - knee) * std::tanh((size - knee) / (ceiling - knee));
    return static_cast<float>(std::copysign(bent, sample));
}

void ApplyGain(Stereo& audio, double gain) {
    ForEachChannel(audio, [gain](std::vector<float>& channel) {
        for (float& sample : channel) {
            sample = static_cast<float>(sample * gain);
        }
    });
}

// The half-sample offset keeps the gain strictly between 0 and 1 and makes the curve symmetric:
// over 4 frames it gives about 0.04, 0.31, 0.69 and 0.96.
double Fade(std::size_t i, std::size_t frames) {
    return 0.5 - 0.5 * std::cos(kTwoPi / 2 * (static_cast<double>(i) + 0.5) /
                                static_cast<double>(frames));
}

}  // namespace

double Peak(const Stereo& audio) {
    double peak = 0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        peak = std::max({peak, static_cast<double>(std::abs(audio.left[i])),
                         static_cast<double>(std::abs(audio.right[i]))});
    }
    return peak;
}

// Pools both channels into one mean, hence twice the frame count in the divisor.
double Rms(const Stereo& audio) {
    if (audio.frames() == 0) {
        return 0;
    }
    double sum = 0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        sum += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
    }
    return std::sqrt(sum / (2.0 * static_cast<double>(audio.frames())));
}

void RemoveDc(Stereo& audio) {
    // A high-pass at 10 Hz, far below anything that is meant to be heard.
    const double pole = 1 - kTwoPi * 10 / kSampleRate;
    ForEachChannel(audio, [pole](std::vector<float>& channel) {
        double lastIn = 0;
        double lastOut = 0;
        for (float& sample : channel) {
            // A constant input cancels in the difference, and what is left of it shrinks by the
            // pole on each sample.
            lastOut = sample - lastIn + pole * lastOut;
            // The input has to be kept before the sample is overwritten with the output.
            lastIn = sample;
            sample = static_cast<float>(lastOut);
        }
    });
}

void FoldLoop(Stereo& audio, std::size_t frames) {
    ForEachChannel(audio, [frames](std::vector<float>& channel) {
        for (std::size_t i = frames; i < channel.size(); ++i) {
            // The remainder lets a tail longer than the loop wrap more than once: with 100 frames,
            // sample 250 lands on 50. `frames` must not be zero while there are samples to fold.
            channel[i % frames] += channel[i];
        }
    });
    audio.Resize(frames);
}

void RotateLoop(Stereo& audio, std::size_t frames) {
    // The lower bound of 1 avoids a division by zero on an empty clip.
    const std::size_t shift = frames % std::max<std::size_t>(audio.frames(), 1);
    ForEachChannel(audio, [shift](std::vector<float>& channel) {
        std::rotate(channel.begin(), channel.end() - static_cast<long>(shift), channel.end());
    });
}

void TrimSilence(Stereo& audio) {
    const double floor = Peak(audio) * DecibelsToGain(-65);
    std::size_t end = audio.frames();
    // Both channels must be quiet for a frame to go. In a silent clip the floor is 0 and the
    // comparison still holds, so nothing remains of it.
    while (end > 0 && std::abs(audio.left[end - 1]) <= floor &&
           std::abs(audio.right[end - 1]) <= floor) {
        --end;
    }
    audio.Resize(end);
}

void SetLoudness(Stereo& audio, const Loudness& loudness) {
    const double target = DecibelsToGain(loudness.decibels);
    if (loudness.measure == Loudness::Measure::Peak) {
        // Plain scaling, with no limiting; a silent clip is left alone, as it has no peak to
        // divide by.
        const double peak = Peak(audio);
        if (peak > 0) {
            ApplyGain(audio, target / peak);
        }
        return;
    }
    const double ceiling = DecibelsToGain(kCeilingDecibels);
    const double knee = DecibelsToGain(kCeilingDecibels - kKneeDecibels);
    // Limiting lowers the RMS a little; a few rounds of measuring bring it back on target.
    const Stereo original = audio;
    double gain = 1;
    for (int round = 0; round < 4; ++round) {
        const double rms = Rms(audio);
        if (rms <= 0) {
            return;
        }
        gain *= target / rms;
        // Each round limits the untouched original once, with the gain gathered so far, rather
        // than bending an already bent clip again. If a gain of 2 measures 0.19 against a target
        // of 0.2, the next round uses about 2.1.
        audio = original;
        ApplyGain(audio, gain);
        ForEachChannel(audio, [knee, ceiling](std::vector<float>& channel) {
            for (float& sample : channel) {
                sample = SoftLimit(sample, knee, ceiling);
            }
        });
    }
}

void FadeIn(Stereo& audio, std::size_t frames) {
    frames = std::min(frames, audio.frames());
    ForEachChannel(audio, [frames](std::vector<float>& channel) {
        for (std::size_t i = 0; i < frames; ++i) {
            channel[i] = static_cast<float>(channel[i] * Fade(i, frames));
        }
    });
}

void FadeOut(Stereo& audio, std::size_t frames) {
    frames = std::min(frames, audio.frames());
    ForEachChannel(audio, [frames](std::vector<float>& channel) {
        const std::size_t start = channel.size() - frames;
        for (std::size_t i = 0; i < frames; ++i) {
            // The same curve read backwards, so the last frame gets the smallest gain.
            channel[start + i] =
                static_cast<float>(channel[start + i] * Fade(frames - 1 - i, frames));
        }
    });
}

}  // namespace audio_synth
