#include "platform/scene/decoration_clock.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(steps, 30);
    EXPECT_NEAR(passed, 1.0f, 1e-4f);

    // A slow frame passes at once, whole.
    EXPECT_FLOAT_EQ(clock.Advance(0.1f), 0.1f);
}

}  // namespace
}  // namespace platform
