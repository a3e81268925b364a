/*
 * Reads the text of one line of notes into steps and notes. PatternWords cuts the text into words
 * and ParsePattern walks them, counting one step for each word that is not a bar line and handing
 * notes to ParseNote, which splits a stack into pitches for ParsePitch. Those helpers answer a bad
 * word with an empty optional; ParsePattern turns it into a PatternError that says where it
 * stands. Pitches stay symbolic here: no key or chord is applied.
 */
#include "audio_synth/pattern.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "audio_synth/pitch.h"

namespace audio_synth {
namespace {

// For a drum's "x". An unmarked pitched note keeps the default of PatternNote instead, so the two
// values must agree for both to be equally loud.
constexpr double kNormal = 0.8;
constexpr double kAccent = 1.0;
constexpr double kSoft = 0.5;
constexpr double kGhost = 0.45;

// Octave marks at the end of a pitch, taken off it.
int TakeOctaves(std::string_view& text) {
    int octaves = 0;
    while (!text.empty() && (text.back() == '\'' || text.back() == ',')) {
        octaves += text.back() == '\'' ? 1 : -1;
        text.remove_suffix(1);
    }
    return octaves;
}

std::optional<int> TakeNumber(std::string_view text) {
    // Three digits at most, and nothing but digits, so the conversion below can neither throw nor
    // overflow.
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

std::optional<PitchRef> ParsePitch(std::string_view text) {
    PitchRef pitch;
    // The marks come off first so that the rest can be compared whole: "*'" becomes "*" and one
    // octave up.
    pitch.octaves = TakeOctaves(text);
    if (text == "*") {
        pitch.kind = PitchRef::Kind::Chord;
        return pitch;
    }
    // Note names start with a capital A to G, so they cannot be confused with the "c" of a chord
    // tone or the "b" of a flat.
    if (const auto midi = ParseNoteName(text)) {
        pitch.kind = PitchRef::Kind::Note;
        pitch.value = *midi;
        return pitch;
    }
    // A chord tone takes no accidental: "c2" is the second tone, "b3" a flat third, and "cb3"
    // fails as a number.
    if (!text.empty() && text[0] == 'c') {
        pitch.kind = PitchRef::Kind::ChordTone;
        text.remove_prefix(1);
    } else if (!text.empty() && (text[0] == 'b' || text[0] == '#')) {
        pitch.accidental = text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    const auto number = TakeNumber(text);
    if (!number || *number < 1) {
        return std::nullopt;
    }
    pitch.value = *number;
    return pitch;
}

std::optional<PatternNote> ParseNote(std::string_view word, bool drums) {
    PatternNote note;
    if (drums) {
        if (word == "x" || word == "X" || word == "o") {
            note.velocity = word == "X" ? kAccent : word == "x" ? kNormal : kGhost;
            return note;
        }
        return std::nullopt;
    }
    // The mark counts for the whole stack and comes last, after any octave marks: "1:5'!" is read,
    // "5!'" is not. The word must not be empty, which PatternWords ensures.
    if (word.back() == '!' || word.back() == '?') {
        note.velocity = word.back() == '!' ? kAccent : kSoft;
        word.remove_suffix(1);
    }
    while (true) {
        const auto colon = word.find(':');
        // With no colon left, the substring runs to the end of the word. A trailing colon leaves
        // an empty word for the next round, which fails as a pitch.
        const auto pitch = ParsePitch(word.substr(0, colon));
        if (!pitch) {
            return std::nullopt;
        }
        note.pitches.push_back(*pitch);
        if (colon == std::string_view::npos) {
            return note;
        }
        word.remove_prefix(colon + 1);
    }
}

}  // namespace

// The words are views into `text`, which must outlive them. "1 .|3" gives "1", ".", "|" and "3".
std::vector<std::string_view> PatternWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        // A bar line needs no spaces around it.
        std::size_t end = i + 1;
        if (text[i] != '|') {
            while (end < text.size() && text[end] != '|' &&
                   !std::isspace(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
        }
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

bool Pattern::UsesChords() const {
    return std::any_of(notes.begin(), notes.end(), [](const PatternNote& note) {
        return std::any_of(note.pitches.begin(), note.pitches.end(), [](const PitchRef& pitch) {
            return pitch.kind == PitchRef::Kind::ChordTone || pitch.kind == PitchRef::Kind::Chord;
        });
    });
}

Pattern ParsePattern(std::string_view text, int stepsPerBar, bool drums) {
    Pattern pattern;
    int bar = 1;
    int barStart = 0;
    bool hasBarLines = false;
    // Checks the bar just ended and starts the next. A leading or doubled bar line closes a bar of
    // no steps and so fails.
    const auto closeBar = [&] {
        const int length = pattern.steps - barStart;
        if (length != stepsPerBar) {
            throw PatternError("bar " + std::to_string(bar) + " has " + std::to_string(length) +
                               " steps, not " + std::to_string(stepsPerBar));
        }
        ++bar;
        barStart = pattern.steps;
    };
    // Whether the step before belongs to a note that "-" can lengthen. Bar lines leave it as it
    // is, so a note may be held across them.
    bool holding = false;
    for (const std::string_view word : PatternWords(text)) {
        if (word == "|") {
            hasBarLines = true;
            closeBar();
            continue;
        }
        const std::string where = "bar " + std::to_string(bar) + ", step " +
                                  std::to_string(pattern.steps - barStart + 1) + ": ";
        if (word == ".") {
            holding = false;
        } else if (word == "-") {
            if (!holding) {
                throw PatternError(where + "\"-\" holds no note");
            }
            // There is a last note, since `holding` becomes true only once one is added. "1 - - ."
            // makes a note of 3 steps in a pattern of 4.
            ++pattern.notes.back().steps;
        } else if (auto note = ParseNote(word, drums)) {
            note->step = pattern.steps;
            pattern.notes.push_back(std::move(*note));
            holding = true;
        } else {
            throw PatternError(where + "\"" + std::string(word) + "\" is not " +
                               (drums ? "a hit (x, X, o)" : "a note"));
        }
        ++pattern.steps;
    }
    // Bar lines have each bar checked by itself; without them only the total must divide, so 32
    // steps at 16 a bar pass as two bars.
    if (hasBarLines) {
        // The last bar needs no line of its own.
        if (pattern.steps > barStart) {
            closeBar();
        }
    } else if (pattern.steps % stepsPerBar != 0) {
        throw PatternError("the pattern has " + std::to_string(pattern.steps) +
                           " steps, not a whole number of bars of " + std::to_string(stepsPerBar));
    }
    // Empty text gets this far, as zero steps divide evenly.
    if (pattern.steps == 0) {
        throw PatternError("the pattern has no steps");
    }
    return pattern;
}

}  // namespace audio_synth
