#pragma once

#include <vector>

#include "audio_synth/recipe.h"
#include "audio_synth/voices.h"

namespace audio_synth {

struct ScoreNote {
    // Seconds from the start of the clip.
    double start = 0;
    NoteOn note;
};

// The recipe's sections laid out in time: what each instrument plays, and when.
struct Score {
    // Seconds of the form; a loop repeats after this.
    double seconds = 0;
    // One list per instrument of the recipe, in start order.
    std::vector<std::vector<ScoreNote>> notes;
};

Score Sequence(const Recipe& recipe);

// The pitches a chord gives an instrument, lowest first: packed into the octave above the
// instrument's root, or stacked on the chord's own root near it.
std::vector<int> VoiceChord(const Chord& chord, const Instrument& instrument, const Key& key);

}  // namespace audio_synth
