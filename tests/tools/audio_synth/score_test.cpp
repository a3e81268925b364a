/*
 * Checks how a parsed recipe becomes timed notes. The first test plays one-bar patterns in several
 * keys, octaves and voicings and compares MIDI-style pitch numbers, with 60 for C4. The second
 * looks at start times, lengths and transposition over a form of three sections. Both go through
 * ParseRecipe and then Sequence, so the patterns are written as in a real recipe.
 */
#include "audio_synth/score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_synth/recipe.h"

namespace audio_synth {
namespace {

// `instrument` goes in as raw JSON and must be a complete object, while the other arguments are
// placed inside quotes.
Recipe OneBar(const std::string& key, const std::string& instrument, const std::string& chords,
              const std::string& pattern) {
    return ParseRecipe(R"({"tempo": 120, "peak": -3, "key": ")" + key +
                           R"(", "instruments": {"lead": )" + instrument +
                           R"(}, "sections": {"a": {"bars": 1, "chords": ")" + chords +
                           R"(", "parts": {"lead": ")" + pattern + R"("}}}})",
                       "pitch.json");
}

std::vector<int> Pitches(const Score& score) {
    std::vector<int> pitches;
    // A score holds one list of notes per instrument, and OneBar makes a single instrument, so its
    // notes are in the first list.
    for (const ScoreNote& note : score.notes[0]) {
        pitches.push_back(static_cast<int>(note.note.pitch));
    }
    return pitches;
}

TEST(ScoreTest, PitchesFollowKeyOctaveAndChord) {
    // The closing brace is left off so that a case can add members before it. Where a case gives
    // the octave again, the later value counts: in D mixolydian with octave 3 the root is 50 and
    // the seventh degree 60.
    const std::string synth = R"({"voice": "synth", "grid": 1, "octave": 4)";
    struct Case {
        std::string key;
        std::string instrument;
        std::string chords;
        std::string pattern;
        std::vector<int> pitches;
    };
    const Case cases[] = {
        {"C major", synth + "}", "I", "1 3 5 8", {60, 64, 67, 72}},
        {"C major", synth + "}", "I", "b7 #4 5, 2''", {70, 66, 55, 86}},
        {"A minor", synth + "}", "i", "1 3 7 9", {69, 72, 79, 83}},
        {"D mixolydian", synth + ", \"octave\": 3}", "I", "7 F#3 Bb2 C-1", {60, 54, 46, 0}},
        // Close voicing packs the chord into the octave above the key's root, counted from
        // its lowest tone.
        {"C major", synth + "}", "V7", "* . . .", {62, 65, 67, 71}},
        {"C major", synth + "}", "IV", "c1 c2 c3 c4", {60, 65, 69, 72}},
        {"G major", synth + "}", "vi", "c1 c3' . .", {67, 88}},
        // Root voicing stacks the chord on its root, within a fifth of the key's root.
        {"C major",
         synth + ", \"voicing\": \"root\", \"octave\": 2}",
         "V",
         "c1 c2 c3 c4",
         {31, 35, 38, 43}},
        {"C major",
         synth + ", \"voicing\": \"root\", \"octave\": 2}",
         "IV",
         "c1 c1, . .",
         {41, 29}},
        {"Eb major", synth + "}", "bVII", "c1 * . .", {65, 65, 68, 73}},
        {"C major", synth + "}", "I IV", "c2 . c2 .", {64, 65}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pitches(Sequence(OneBar(c.key, c.instrument, c.chords, c.pattern))), c.pitches)
            << c.key << " / " << c.chords << " / " << c.pattern;
    }
}

TEST(ScoreTest, StepsHoldsSwingAndSectionsTakeTheirTime) {
    const Recipe recipe = ParseRecipe(R"({
      "tempo": 120, "peak": -3, "swing": 0.5,
      "instruments": {"lead": {"voice": "synth", "grid": 4, "legato": 0.5}},
      "sections": {
        "a": {"bars": 1, "parts": {"lead": "1 2 - - . . . . . . . . . . . ."}},
        "b": {"bars": 1, "transpose": 2, "parts": {"lead": "1 . . . . . . . . . . . . . . ."}}
      },
      "form": ["a", "b", "a"]
    })",
                                      "time.json");
    const Score score = Sequence(recipe);
    // A bar of four beats at 120 bpm lasts 2 s, so the three sections take 6 s. The notes are 2 +
    // 1 + 2 = 5, as section "a" is played twice.
    EXPECT_DOUBLE_EQ(score.seconds, 6);
    ASSERT_EQ(score.notes[0].size(), 5u);
    const auto& notes = score.notes[0];
    EXPECT_DOUBLE_EQ(notes[0].start, 0);
    // The second sixteenth comes half a sixteenth late and is held for three, half of them
    // sounding.
    EXPECT_DOUBLE_EQ(notes[1].start, 0.125 + 0.0625);
    EXPECT_DOUBLE_EQ(notes[1].note.gate, 3 * 0.125 * 0.5);
    EXPECT_DOUBLE_EQ(notes[2].start, 2);
    // Section "b" is transposed by two semitones, from 60 to 62. The shift ends with the section,
    // so the next "a" is back at 60.
    EXPECT_DOUBLE_EQ(notes[2].note.pitch, 62);
    EXPECT_DOUBLE_EQ(notes[3].start, 4);
    EXPECT_DOUBLE_EQ(notes[3].note.pitch, 60);
}

}  // namespace
}  // namespace audio_synth
