#pragma once

#include <cstddef>

#include "audio_synth/buffer.h"
#include "audio_synth/recipe.h"

namespace audio_synth {

// No clip goes above this, in dBFS: a little under -1 leaves room for the OGG encoder, whose
// output may overshoot its input by a fraction of a decibel.
constexpr double kCeilingDecibels = -1.5;

double Peak(const Stereo& audio);
double Rms(const Stereo& audio);

// Takes out any offset from zero; linear, so that a loop can still fold its tail afterwards.
void RemoveDc(Stereo& audio);

// Cuts a rendered loop to `frames`, adding everything after them back onto its start, as the
// ringing of the end carries over into the next round.
void FoldLoop(Stereo& audio, std::size_t frames);

// Turns a loop so that it starts `frames` before its first beat.
void RotateLoop(Stereo& audio, std::size_t frames);

// Cuts what follows the last sound above -65 dB of the peak.
void TrimSilence(Stereo& audio);

// Brings the clip to its loudness. Peaks that would pass the ceiling bend smoothly under it,
// sample by sample, so that a loop stays joined.
void SetLoudness(Stereo& audio, const Loudness& loudness);

// Raised-cosine fades over the first or the last `frames`.
void FadeIn(Stereo& audio, std::size_t frames);
void FadeOut(Stereo& audio, std::size_t frames);

}  // namespace audio_synth
