#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace audio_synth {

// Semitones above the root of the seven degrees of a scale.
using Scale = std::array<int, 7>;

struct Key {
    // Pitch class of the root, C = 0.
    int root = 0;
    Scale scale{0, 2, 4, 5, 7, 9, 11};
};

// A chord as semitones: its root above the key's root, its tones above its own root (the first
// is 0, ascending).
struct Chord {
    int root = 0;
    std::vector<int> tones;
};

// Failures throw std::invalid_argument with a message for the recipe's reader.

// "C major", "F# minor", "Bb mixolydian" (also dorian and lydian).
Key ParseKey(std::string_view text);

// The MIDI number of a note name: "C4" is 60, "F#3" 54, "Bb2" 46; none for other text.
std::optional<int> ParseNoteName(std::string_view text);

// Semitones above the key's root of a scale degree counted from 1; 8 is the root an octave up,
// and `accidental` sharpens (+1) or flattens (-1).
int DegreeSemitones(const Key& key, int degree, int accidental = 0);

// A roman numeral on the key's scale: the case chooses major or minor ("IV", "vi"), a leading
// "b" or "#" moves the root ("bVII"), and one suffix may follow: "7", "maj7", "6", "add9",
// "sus2", "sus4" or "dim".
Chord ParseChord(const Key& key, std::string_view numeral);

double MidiToHertz(double midi);

}  // namespace audio_synth
