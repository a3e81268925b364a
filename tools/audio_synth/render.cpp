#include "audio_synth/render.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "audio_synth/dsp.h"
#include "audio_synth/master.h"
#include "audio_synth/prng.h"
#include "audio_synth/score.h"
#include "audio_synth/space.h"
#include "audio_synth/voices.h"

namespace audio_synth {
namespace {

// Fades at the end of a clip that plays once, so that it never stops on a jump.
constexpr double kEndFadeSeconds = 0.02;

struct Buses {
    explicit Buses(std::size_t frames) : dry(frames), reverb(frames), delay(frames) {}

    Stereo dry;
    std::vector<float> reverb;
    std::vector<float> delay;
};

void PlayInstrument(const Instrument& instrument, const std::vector<ScoreNote>& notes,
                    Buses& buses) {
    std::vector<float> track(buses.dry.frames());
    // The voice's own noise, apart from the noise of its timing.
    Prng noise(instrument.name + "/voice");
    for (const ScoreNote& scored : notes) {
        const std::size_t start = SecondsToFrames(scored.start);
        if (start < track.size()) {
            RenderNote(instrument, scored.note, noise, std::span(track).subspan(start));
        }
    }
    const double gain = DecibelsToGain(instrument.gain);
    // Constant power across the field.
    const double angle = (instrument.pan + 1) * kTwoPi / 8;
    const double left = gain * std::cos(angle);
    const double right = gain * std::sin(angle);
    const double toReverb = gain * instrument.reverb;
    const double toDelay = gain * instrument.delay;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const float sample = track[i];
        buses.dry.left[i] += static_cast<float>(left * sample);
        buses.dry.right[i] += static_cast<float>(right * sample);
        buses.reverb[i] += static_cast<float>(toReverb * sample);
        buses.delay[i] += static_cast<float>(toDelay * sample);
    }
}

}  // namespace

Stereo RenderClip(const Recipe& recipe) {
    const Score score = Sequence(recipe);
    const RoomReverb reverb(recipe.reverb);
    const PingPongDelay delay(recipe.delay, recipe.BeatSeconds());
    double lastSound = score.seconds;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        for (const ScoreNote& scored : score.notes[i]) {
            lastSound =
                std::max(lastSound, scored.start + NoteSeconds(recipe.instruments[i], scored.note));
        }
    }
    const double tail = std::max(reverb.TailSeconds(), delay.TailSeconds());
    Buses buses(SecondsToFrames(lastSound + tail));
    for (std::size_t i = 0; i < recipe.instruments.size(); ++i) {
        PlayInstrument(recipe.instruments[i], score.notes[i], buses);
    }
    Stereo mix = std::move(buses.dry);
    reverb.Process(buses.reverb, mix);
    delay.Process(buses.delay, mix);
    RemoveDc(mix);
    if (recipe.loop) {
        FoldLoop(mix, SecondsToFrames(score.seconds));
        // The game restarts a track a moment after it ends; the seam fades in and out just
        // before the first beat, so that the restart does not click and the beat keeps its
        // attack.
        const std::size_t fade = SecondsToFrames(recipe.seamFade);
        if (fade > 0) {
            RotateLoop(mix, 2 * fade);
        }
        SetLoudness(mix, recipe.loudness);
        FadeIn(mix, fade);
        FadeOut(mix, fade);
    } else {
        TrimSilence(mix);
        SetLoudness(mix, recipe.loudness);
        FadeOut(mix, SecondsToFrames(kEndFadeSeconds));
    }
    return mix;
}

}  // namespace audio_synth
