#pragma once

#include <span>

#include "audio_synth/prng.h"
#include "audio_synth/recipe.h"

namespace audio_synth {

// One note to sound: `pitch` as a MIDI number (fractions bend it), `gate` the seconds it is
// held, `velocity` from 0 to 1.
struct NoteOn {
    double pitch = 60;
    double gate = 0.5;
    double velocity = 0.8;
};

// Seconds the note sounds, its tail included.
double NoteSeconds(const Instrument& instrument, const NoteOn& note);

// Adds the note into `out` from its first sample on, as far as `out` reaches. At velocity 1 a
// single voice peaks near full scale, so that an instrument's gain alone sets its place in the
// mix. `noise` is the instrument's own generator.
void RenderNote(const Instrument& instrument, const NoteOn& note, Prng& noise,
                std::span<float> out);

}  // namespace audio_synth
