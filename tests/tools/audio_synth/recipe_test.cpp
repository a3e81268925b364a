/*
 * Checks how recipe text is parsed: which sections, chords and patterns come out of a valid one,
 * and which message a faulty one gives. Most cases start from one valid recipe and swap a single
 * piece of its text through Edited, so that each error has one cause. The messages must lead the
 * writer of a recipe to the place, by line and column for broken JSON and by member path for the
 * rest.
 */
#include "audio_synth/recipe.h"

#include <gtest/gtest.h>

#include <string>

#include "audio_synth/recipe_reader.h"

namespace audio_synth {
namespace {

// A small valid recipe with one member swapped for `replace` at the text `find`.
std::string Edited(const std::string& find, const std::string& replace) {
    std::string text = R"({
  "tempo": 120,
  "peak": -3,
  "instruments": {
    "lead": {"voice": "synth", "wave": "sine", "grid": 2},
    "kick": {"voice": "kick", "grid": 2}
  },
  "sections": {
    "verse": {
      "bars": 2,
      "chords": "I | V",
      "parts": {"lead": "1 - 3 . c1 c2 c3 . | 5 . . . * - - -", "kick": "x . . . x . . ."}
    }
  },
  "form": ["verse"]
})";
    // An empty `find` leaves the recipe as it is. Otherwise the first match is replaced, so `find`
    // has to be long enough to hit the intended member.
    if (!find.empty()) {
        const auto at = text.find(find);
        EXPECT_NE(at, std::string::npos) << find;
        text.replace(at, find.size(), replace);
    }
    return text;
}

TEST(RecipeTest, ReadsSectionsAndRepeatsPatternsToFillThem) {
    const Recipe recipe = ParseRecipe(
        Edited("\"kick\": \"x . . . x . . .\"", "\"kick\": \"x . . . . . . .\""), "song.json");
    ASSERT_EQ(recipe.sections.size(), 1u);
    const Section& verse = recipe.sections[0];
    EXPECT_EQ(verse.bars, 2);
    ASSERT_EQ(verse.chords.size(), 2u);
    EXPECT_EQ(verse.chords[1].beat, 4);
    // The second chord starts with the second bar, at beat 4, and V has its root seven semitones
    // above the key's.
    EXPECT_EQ(verse.chords[1].chord.root, 7);
    ASSERT_EQ(verse.parts.size(), 2u);
    // One bar of kick fills both bars of the section.
    const Pattern& kick = verse.parts[1].pattern;
    // Grid 2 gives two steps a beat and eight a bar. The one-bar pattern is laid down twice to
    // make 16 steps, so its single hit at step 0 comes again at step 8.
    EXPECT_EQ(kick.steps, 16);
    ASSERT_EQ(kick.notes.size(), 2u);
    EXPECT_EQ(kick.notes[1].step, 8);
}

TEST(RecipeTest, ErrorsNameTheRecipeAndThePlace) {
    struct Case {
        std::string find;
        std::string replace;
        std::string message;
    };
    const Case cases[] = {
        {"\"peak\": -3,", "\"peak\": -3", "song.json:4:"},
        {"\"tempo\": 120", "\"tempo\": \"fast\"", "song.json: /tempo: must be a number"},
        {"\"wave\": \"sine\"", "\"wave\": \"sine\", \"cutof\": 3",
         "song.json: /instruments/lead/cutof: unknown member"},
        {"\"wave\": \"sine\"", "\"wave\": \"wobble\"", "/instruments/lead/wave: unknown wave"},
        {"\"voice\": \"kick\"", "\"voice\": \"kick\", \"envelope\": [0, 1, 1, 1]",
         "/instruments/kick/envelope: unknown member for a kick"},
        {"1 - 3 .", "1 - 3", "/sections/verse/parts/lead: bar 1 has 7 steps, not 8"},
        {"1 - 3 .", "1 - H4 .", "/sections/verse/parts/lead: bar 1, step 3: \"H4\" is not a note"},
        {"1 - 3 .", "- - 3 .", "bar 1, step 1: \"-\" holds no note"},
        {"\"kick\": \"x . . . x . . .\"",
         "\"kick\": \"x . . . x . . . | x . . . x . . . | x . . . x . . .\"",
         "/sections/verse/parts/kick: the pattern fills 3 bars, which do not fill the "
         "section's 2"},
        {"\"chords\": \"I | V\",", "", "/sections/verse/parts/lead: plays chord tones"},
        {"I | V", "I | Q", "/sections/verse/chords: bar 2: chord \"Q\""},
        {"\"form\": [\"verse\"]", "\"form\": [\"verse\", \"chorus\"]",
         "/form/1: no section \"chorus\""},
        {"\"lead\": \"1", "\"violin\": \"1", "/sections/verse/parts/violin: no instrument"},
        {"\"peak\": -3", "\"peak\": 0", "/peak: must be from"},
        {"\"peak\": -3", "\"tempo2\": 3", "song.json: /tempo2: unknown member"},
    };
    for (const Case& c : cases) {
        try {
            ParseRecipe(Edited(c.find, c.replace), "song.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.replace;
        } catch (const RecipeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(RecipeTest, SyntaxErrorsGiveLineAndColumn) {
    try {
        ParseRecipe("{\n  \"tempo\": 120,\n  \"peak\" -3\n}", "song.json");
        FAIL();
    } catch (const RecipeError& error) {
        // The colon is missing before -3, which stands in columns 10 and 11, and the error points
        // at the last character of that token. A result of 0 from rfind means that the message
        // starts with this place.
        EXPECT_EQ(std::string(error.what()).rfind("song.json:3:11: ", 0), 0u) << error.what();
    }
}

}  // namespace
}  // namespace audio_synth
