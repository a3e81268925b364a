/*
 * Feeds DecorationClock short frames and checks that time comes out in whole steps, with a wakeup
 * requested for the moment the next step is due.
 */
#include "platform/scene/decoration_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(DecorationClockTest, PassesInStepsOfAThirtiethOfASecondAndLosesNoTime) {
    DecorationClock clock;
    float passed = 0;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float step = clock.Advance(1.0f / 60);
        if (step > 0) {
            ++steps;
            passed += step;
        }
    }
    // Two sixtieths fill one step, so every second frame returns one.
    EXPECT_EQ(steps, 30);
    EXPECT_NEAR(passed, 1.0f, 1e-4f);

    // A slow frame passes at once, whole.
    EXPECT_FLOAT_EQ(clock.Advance(0.1f), 0.1f);
}

TEST(DecorationClockTest, AStandingWindowIsWokenForTheNextStep) {
    DecorationClock clock;
    // The soonest wakeup is shared and taking it clears it, so this drops requests left from
    // before.
    FrameWakeups::TakeSoonest();
    clock.Advance(1.0f / 60);
    // Half a step has passed, so the other sixtieth remains.
    EXPECT_NEAR(FrameWakeups::TakeSoonest(), 1.0 / 60, 1e-5);
    clock.Advance(1.0f / 60);
    EXPECT_NEAR(FrameWakeups::TakeSoonest(), DecorationClock::kStep, 1e-5);
    EXPECT_EQ(FrameWakeups::TakeSoonest(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace platform
