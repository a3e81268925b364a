#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace audio_synth {

// Where a note of a pattern takes its pitch from; the instrument's octave and the chord of the
// moment turn it into a real pitch.
struct PitchRef {
    enum class Kind { Degree, Note, ChordTone, Chord };

    Kind kind = Kind::Degree;
    // A scale degree from 1, a MIDI number, or a chord tone from 1; unused for the whole chord.
    int value = 0;
    // Degrees only: +1 sharp, -1 flat.
    int accidental = 0;
    // Octave marks: one up per "'", one down per ",".
    int octaves = 0;
};

struct PatternNote {
    int step = 0;
    int steps = 1;
    // None for a drum hit.
    std::vector<PitchRef> pitches;
    double velocity = 0.8;
};

// One line of notes on a grid of steps, a whole number of bars long.
struct Pattern {
    int steps = 0;
    std::vector<PatternNote> notes;

    bool UsesChords() const;
};

// A pattern that cannot be read; the message says where in it.
class PatternError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The words of a pattern or a line of chords: separated by whitespace, with every bar line a
// word of its own.
std::vector<std::string_view> PatternWords(std::string_view text);

// Reads a pattern of whitespace-separated steps ("1 . 3 - | 5:8! . c2 ."), each bar between
// bar lines `stepsPerBar` long. Drum patterns hold hits ("x . o X") instead of pitches.
Pattern ParsePattern(std::string_view text, int stepsPerBar, bool drums);

}  // namespace audio_synth
