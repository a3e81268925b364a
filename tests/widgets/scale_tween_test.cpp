/*
 * Pulses the scale of one object on a bare scene and measures, frame by frame, how high it goes,
 * when it turns and when it ends. The tests set a target and a time, call DoTween and let RunPulse
 * step the scene until the pulse is over, while completions counts the calls to OnComplete. The
 * last test builds the whole game instead and looks for the pulse on the sudoku cells.
 */
#include "widgets/scale_tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "games/sudoku/sudoku_game.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"
#include "support/game_scene_test.h"

namespace trio {
namespace {

using platform::Vec2;

using testing_support::kStep;

class ScaleTweenTest : public ::testing::Test {
  protected:
    ScaleTweenTest() : tween(scene.CreateObject("cell").AddBehaviour<ScaleTween>()) {
        tween.OnComplete = [this] { ++completions; };
        // Emptied after the object is made, so that the test expecting exactly one error line
        // counts only what its pulse logs.
        platform::Log::ClearErrors();
    }

    // Runs frames until the pulse ends (or 5 s), noting the largest scale and when it came.
    struct Run {
        Vec2 peak;
        float peakAt = 0;
        float endedAt = 0;
    };
    Run RunPulse() {
        Run run{tween.transform().localScale()};
        float time = 0;
        // A pulse that never ended would leave endedAt near 5 and fail the check of its length
        // instead of hanging the run.
        while (tween.pulsing() && time < 5) {
            scene.RunFrame(kStep);
            time += kStep;
            const Vec2 scale = tween.transform().localScale();
            if (scale.x > run.peak.x) {
                run.peak = scale;
                run.peakAt = time;
            }
        }
        run.endedAt = time;
        return run;
    }

    // Must stay declared above tween, whose initialiser creates its object in this scene.
    platform::Scene scene;
    ScaleTween& tween;
    int completions = 0;
};

TEST_F(ScaleTweenTest, APulsePeaksHalfWayToItsTargetAndEndsExactlyAtItsStartScale) {
    const struct {
        Vec2 start;
        Vec2 target;
        float seconds;
    } cases[] = {
        {{1, 1}, {1.25f, 1.25f}, 1},      // a sudoku cell: peaks at 1.125, not 1.25
        {{1, 1}, {1.1f, 1.1f}, 0.5f},     // a card of the pairs game
        {{0.8f, 0.6f}, {1.2f, 1.4f}, 1},  // each axis at its own speed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        tween.transform().SetLocalScale(c.start);
        tween.Target = c.target;
        tween.T = c.seconds;
        // A second pulse on the same object behaves as the first.
        for (int pulse = 1; pulse <= 2; ++pulse) {
            SCOPED_TRACE(pulse);
            completions = 0;
            tween.DoTween();
            const Run run = RunPulse();
            // Within the change of one frame: the turn comes in the frame that reaches half-way.
            EXPECT_NEAR(run.peak.x, (c.start.x + c.target.x) / 2,
                        std::abs(c.target.x - c.start.x) / c.seconds * kStep);
            // The third case goes from 0.6 towards 1.4 in one second, so it peaks near 1.0, give
            // or take 0.8 / 60 = 0.013.
            EXPECT_NEAR(run.peak.y, (c.start.y + c.target.y) / 2,
                        std::abs(c.target.y - c.start.y) / c.seconds * kStep);
            EXPECT_NEAR(run.peakAt, c.seconds / 2, 1.5f * kStep);
            EXPECT_NEAR(run.endedAt, c.seconds, 1.5f * kStep);
            // Compared exactly, since any remainder would add up when the same object is pulsed
            // again and again.
            EXPECT_EQ(tween.transform().localScale(), c.start);
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST_F(ScaleTweenTest, TwoCallsInOneFrameMakeOnePulseAndTheSecondWaitsForTheNext) {
    tween.Target = {1.25f, 1.25f};
    tween.T = 1;
    tween.DoTween();
    tween.Target = {2, 2};
    tween.T = 0.2f;
    tween.DoTween();
    // The running pulse keeps the target and time it began with, so the peak is still 1.125 and
    // the length 1 s.
    const Run first = RunPulse();
    EXPECT_NEAR(first.peak.x, 1.125f, 0.25f * kStep);
    EXPECT_NEAR(first.endedAt, 1, 1.5f * kStep);
    EXPECT_EQ(completions, 1);

    tween.DoTween();
    const Run second = RunPulse();
    // Going from 1 towards 2 in 0.2 s changes the scale by 5 a second, hence a margin of 5 / 60.
    EXPECT_NEAR(second.peak.x, 1.5f, 5 * kStep);
    EXPECT_NEAR(second.endedAt, 0.2f, 1.5f * kStep);
    EXPECT_EQ(tween.transform().localScale(), (Vec2{1, 1}));
}

TEST_F(ScaleTweenTest, APulseOfNoTimeKeepsTheScaleAndSaysSo) {
    tween.Target = {1.25f, 1.25f};
    tween.T = 0;
    tween.DoTween();
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(kStep);
        EXPECT_EQ(tween.transform().localScale(), (Vec2{1, 1}));
    }
    EXPECT_FALSE(tween.pulsing());
    // Even a pulse of no time reports its end once, so whoever waits on OnComplete still hears of
    // it.
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(platform::Log::Errors().size(), 1u);
    EXPECT_NE(platform::Log::Errors().front().find("/cell: a scale pulse of 0"), std::string::npos);
}

class SudokuCells : public testing_support::ScreenScene {};

TEST_F(SudokuCells, EveryCellCarriesAPulseFromItsDescription) {
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 4; ++column) {
            const std::string name = "matrix" + std::to_string(row) + std::to_string(column);
            SCOPED_TRACE(name);
            EXPECT_NE(SudokuGame::I->GetObject(name).GetBehaviour<ScaleTween>(), nullptr);
        }
    }
}

}  // namespace
}  // namespace trio
