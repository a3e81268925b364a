/*
 * Turns the names of keys, notes and chords into semitones, and MIDI numbers into frequencies.
 * ParseLetter serves both keys and note names; ParseChord finds a chord's root through
 * DegreeSemitones and its tones through ChordTones. A text that is no note name gives an empty
 * result, so that a caller can try another reading, while a bad key or chord throws with a
 * message.
 */
#include "audio_synth/pitch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace audio_synth {
namespace {

// A scale added here also belongs in the list that ParseKey gives in its message.
constexpr std::pair<std::string_view, Scale> kScales[] = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},  {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
};

// A note letter with its accidentals, as semitones above the C of its octave (B# is 12), and
// the characters it took; none when the text does not start with a note letter.
std::optional<std::pair<int, std::size_t>> ParseLetter(std::string_view text) {
    constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int semitones = kLetters[text[0] - 'A'];
    std::size_t used = 1;
    // Accidentals add up, so "Bbb" is 9 and "Cb" is -1. The sum may leave 0 to 11; callers wrap it
    // or add it to an octave.
    for (; used < text.size() && (text[used] == '#' || text[used] == 'b'); ++used) {
        semitones += text[used] == '#' ? 1 : -1;
    }
    return std::pair{semitones, used};
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool AllOfCase(std::string_view text, bool upper) {
    return std::all_of(text.begin(), text.end(), [upper](char c) {
        const auto letter = static_cast<unsigned char>(c);
        return upper ? std::isupper(letter) != 0 : std::islower(letter) != 0;
    });
}

// The case of the numeral sets the third, then the suffix adds a tone or replaces some. `numeral`
// is there for the message alone.
std::vector<int> ChordTones(bool major, std::string_view suffix, std::string_view numeral) {
    std::vector<int> tones{0, major ? 4 : 3, 7};
    if (suffix == "7") {
        // A minor seventh whatever the third: "I7" gives 0, 4, 7, 10 and "vi7" gives 0, 3, 7, 10.
        tones.push_back(10);
    } else if (suffix == "maj7") {
        tones.push_back(11);
    } else if (suffix == "6") {
        tones.push_back(9);
    } else if (suffix == "add9") {
        // The ninth is a second an octave up, 2 + 12, which keeps the tones ascending.
        tones.push_back(14);
    } else if (suffix == "sus2") {
        // The second takes the place of the third, so the numeral's case no longer matters; the
        // same goes for "sus4".
        tones[1] = 2;
    } else if (suffix == "sus4") {
        tones[1] = 5;
    } else if (suffix == "dim") {
        tones = {0, 3, 6};
    } else if (!suffix.empty()) {
        throw std::invalid_argument("chord " + Quoted(numeral) + " has an unknown suffix " +
                                    Quoted(suffix) + " (7, maj7, 6, add9, sus2, sus4, dim)");
    }
    return tones;
}

}  // namespace

Key ParseKey(std::string_view text) {
    const auto space = text.find(' ');
    const auto root = ParseLetter(text.substr(0, space));
    // The root must fill everything before the space, so "Cx major" fails here. Without a space
    // the whole text was tried as a root, and the first test turns it away.
    if (space == std::string_view::npos || !root || root->second != space) {
        throw std::invalid_argument("key " + Quoted(text) +
                                    " is not a root and a scale, as \"F# minor\"");
    }
    const std::string_view scaleName = text.substr(space + 1);
    for (const auto& [name, scale] : kScales) {
        if (name == scaleName) {
            // Wraps the root into 0 to 11: "Cb" goes from -1 to 11 and "B#" from 12 to 0.
            return Key{(root->first + 12) % 12, scale};
        }
    }
    throw std::invalid_argument("unknown scale " + Quoted(scaleName) +
                                " (major, minor, dorian, mixolydian, lydian)");
}

std::optional<int> ParseNoteName(std::string_view text) {
    const auto letter = ParseLetter(text);
    if (!letter) {
        return std::nullopt;
    }
    std::string_view octave = text.substr(letter->second);
    const bool negative = !octave.empty() && octave[0] == '-';
    if (negative) {
        octave.remove_prefix(1);
    }
    if (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0]))) {
        return std::nullopt;
    }
    const int number = (negative ? -1 : 1) * (octave[0] - '0');
    // Octave -1 starts at MIDI 0, so "C-1" is 0. The letter is not wrapped: "B#3" is 48 + 12 = 60,
    // the same as "C4".
    return 12 * (number + 1) + letter->first;
}

int DegreeSemitones(const Key& key, int degree, int accidental) {
    const int index = degree - 1;
    // Floor division, so that degree 0 is the seventh an octave down.
    const int octave = index >= 0 ? index / 7 : -((6 - index) / 7);
    // Degree 10 in major has index 9: one octave and the third note, 12 + 4 = 16. Degree 0 has
    // index -1: octave -1 and the seventh note, 11 - 12 = -1.
    return key.scale[static_cast<std::size_t>(index - 7 * octave)] + 12 * octave + accidental;
}

// In C major "bVII7" takes the seventh degree, 11, lowers it to 10 and adds the tones 0, 4, 7, 10.
Chord ParseChord(const Key& key, std::string_view numeral) {
    // Longest first, so that "vii" is not read as "v".
    constexpr std::pair<std::string_view, int> kNumerals[] = {
        {"vii", 7}, {"iii", 3}, {"vi", 6}, {"iv", 4}, {"ii", 2}, {"v", 5}, {"i", 1}};
    std::string_view rest = numeral;
    int accidental = 0;
    if (!rest.empty() && (rest[0] == 'b' || rest[0] == '#')) {
        accidental = rest[0] == '#' ? 1 : -1;
        rest.remove_prefix(1);
    }
    for (const auto& [name, degree] : kNumerals) {
        if (rest.size() < name.size()) {
            continue;
        }
        const std::string_view head = rest.substr(0, name.size());
        std::string lower(head);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        const bool major = AllOfCase(head, true);
        // Mixed case matches neither test: "Iv" is passed over as "iv", then read as "I", whose
        // leftover "v" is refused as a suffix.
        if (lower != name || !(major || AllOfCase(head, false))) {
            continue;
        }
        // Adding 12 keeps the remainder positive: "bI" is -1 and becomes 11.
        return Chord{(DegreeSemitones(key, degree, accidental) + 12) % 12,
                     ChordTones(major, rest.substr(name.size()), numeral)};
    }
    throw std::invalid_argument("chord " + Quoted(numeral) +
                                " is not a roman numeral, as \"IV\" or \"vi7\"");
}

// MIDI 69 is the A at 440 Hz and 12 semitones double the frequency, so 81 gives 880. Fractions are
// allowed and fall between the keys.
double MidiToHertz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

}  // namespace audio_synth
