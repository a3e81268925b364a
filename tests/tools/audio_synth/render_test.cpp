#include "audio_synth/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio_synth/master.h"
#include "audio_synth/recipe.h"

namespace audio_synth {
namespace {

// Two bars at 120 bpm: a pad that rests through the first bar and holds its chord past the end
// of the second, into a room, so that the loop's end rings on into its start.
std::string HeldOverTheSeam(const std::string& extra) {
    return R"({"tempo": 120, "rms": -16, "loop": true, )" + extra + R"(
      "reverb": {"size": 0.7},
      "instruments": {"pad": {"voice": "synth", "wave": "triangle", "grid": 1,
                              "envelope": [0.2, 1, 1, 0.8], "legato": 1.5, "reverb": 0.5}},
      "sections": {"a": {"bars": 2, "chords": "I", "parts": {"pad": ". . . . * - - -"}}}
    })";
}

double Jump(const Stereo& audio, std::size_t from, std::size_t to) {
    return std::max(std::abs(audio.left[to] - audio.left[from]),
                    std::abs(audio.right[to] - audio.right[from]));
}

TEST(RenderTest, LoopEndRunsIntoItsStart) {
    const Stereo loop = RenderClip(ParseRecipe(HeldOverTheSeam(""), "loop.json"));
    ASSERT_EQ(loop.frames(), SecondsToFrames(4));
    // The pad still sounds at the seam, so the join is a real one.
    const std::size_t last = loop.frames() - 1;
    EXPECT_GT(std::abs(loop.left[last]) + std::abs(loop.left[last - 50]), 0.01);
    // Going round the seam moves no more than the steepest step just before it.
    double steepest = 0;
    for (std::size_t i = last - 2000; i < last; ++i) {
        steepest = std::max(steepest, Jump(loop, i, i + 1));
    }
    EXPECT_LE(Jump(loop, last, 0), 1.5 * steepest);
    EXPECT_GT(steepest, 0);
}

TEST(RenderTest, SeamFadeStartsTheLoopEarlyAndSilentAtBothEnds) {
    const Stereo loop =
        RenderClip(ParseRecipe(HeldOverTheSeam("\"seamFade\": 0.01,"), "loop.json"));
    ASSERT_EQ(loop.frames(), SecondsToFrames(4));
    const std::size_t last = loop.frames() - 1;
    for (const std::size_t frame : {std::size_t{0}, last}) {
        EXPECT_LT(std::abs(loop.left[frame]) + std::abs(loop.right[frame]), 1e-3) << frame;
    }
    // 10 ms in, halfway through the fade, and full beyond it.
    EXPECT_GT(std::abs(loop.left[SecondsToFrames(0.03)]), 0.01);
}

TEST(RenderTest, LoudnessMeetsItsTargetAndNothingPassesTheCeiling) {
    const std::string loud = R"({"tempo": 140, "rms": -9,
      "instruments": {
        "kick": {"voice": "kick", "gain": 12},
        "lead": {"voice": "synth", "wave": "saw", "grid": 2, "gain": 6}
      },
      "sections": {"a": {"bars": 2, "chords": "I | V", "parts": {
        "kick": "X . . . X . . . X . . . X . . .", "lead": "* - * - * - * -"}}}
    })";
    const Stereo music = RenderClip(ParseRecipe(loud, "loud.json"));
    EXPECT_LT(Peak(music), DecibelsToGain(kCeilingDecibels));
    EXPECT_NEAR(GainToDecibels(Rms(music)), -9, 0.5);

    const std::string effect = R"({"tempo": 120, "peak": -3,
      "instruments": {"blip": {"voice": "fm", "ratio": 2, "index": 3, "gain": 20,
                               "envelope": [0.001, 0.2, 0, 0.1]}},
      "sections": {"a": {"bars": 1, "parts": {"blip": "8 5 3 1 . . . . . . . . . . . ."}}}
    })";
    const Stereo blip = RenderClip(ParseRecipe(effect, "blip.json"));
    EXPECT_NEAR(GainToDecibels(Peak(blip)), -3, 0.01);
    // It rings out and stops soon after, faded to nothing.
    EXPECT_LT(blip.frames(), SecondsToFrames(1.5));
    EXPECT_LT(std::abs(blip.left.back()) + std::abs(blip.right.back()), 1e-4);
}

TEST(RenderTest, SameRecipeSameSamples) {
    const std::string noisy = R"({"tempo": 120, "peak": -3,
      "instruments": {
        "hat": {"voice": "hat", "humanize": 0.3},
        "string": {"voice": "pluck", "grid": 1, "humanize": 0.3}
      },
      "sections": {"a": {"bars": 1, "parts": {
        "hat": "x o x o x o x o x o x o x o x o", "string": "1 3 5 8"}}}
    })";
    const Recipe recipe = ParseRecipe(noisy, "noisy.json");
    const Stereo first = RenderClip(recipe);
    const Stereo second = RenderClip(recipe);
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.right, second.right);
}

}  // namespace
}  // namespace audio_synth
