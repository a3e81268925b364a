/*
 * Steps a scene frame by frame and checks in which frame a routine goes on after a timed wait, a
 * condition or a next-frame wait. Waiter supplies the coroutines and notes Time::frameCount()
 * after its waits; the scene's scheduler is asked how many routines an object still has and when
 * the next one is due. The remaining tests cover how routines end: by hiding their object or by an
 * exception.
 */
#include "platform/scene/routine.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "support/frame_step.h"

namespace platform {
namespace {

using testing_support::kStep;

// Notes the frame at which each of its waits ended.
class Waiter : public Behaviour {
  public:
    std::vector<std::uint64_t> resumedAt;
    bool ready = false;
    bool finished = false;

    // A member coroutine keeps a pointer to its object, and the condition captures it too, so the
    // Waiter must outlive the routine. The three waits differ in kind, so the three noted frames
    // tell which of them took time.
    Routine WaitTwoSecondsThenForReadyThenAFrame() {
        co_await WaitSeconds(2);
        resumedAt.push_back(Time::frameCount());
        co_await WaitUntil([this] { return ready; });
        resumedAt.push_back(Time::frameCount());
        co_await NextFrame();
        resumedAt.push_back(Time::frameCount());
        finished = true;
    }

    Routine FailAfterAFrame() {
        co_await NextFrame();
        throw std::runtime_error("no free cell");
    }
};

TEST(Routines, WaitsEndInTheRightFrames) {
    Scene scene;
    auto& waiter = scene.CreateObject("Waiter").AddBehaviour<Waiter>();
    waiter.StartRoutine(waiter.WaitTwoSecondsThenForReadyThenAFrame());

    // Two seconds are 120 steps, so the timed wait ends in frame 120. The five frames after it
    // show that the condition holds the routine while ready is false.
    for (int frame = 1; frame <= 125; ++frame) {
        scene.RunFrame(kStep);
    }
    ASSERT_EQ(waiter.resumedAt, (std::vector<std::uint64_t>{120}));

    waiter.ready = true;
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    // The condition is met in frame 126, and NextFrame then costs one more, which gives 127.
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::uint64_t>{120, 126, 127}));
    EXPECT_TRUE(waiter.finished);
    EXPECT_EQ(scene.routines().CountOf(waiter), 0u);
}

TEST(Routines, TheSchedulerTellsWhenTheNextOneIsDue) {
    Scene scene;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(scene.routines().NextDueTime(), kNever) << "no routine";
    auto& waiter = scene.CreateObject("Waiter").AddBehaviour<Waiter>();
    waiter.StartRoutine(waiter.WaitTwoSecondsThenForReadyThenAFrame());
    scene.RunFrame(kStep);
    // The due time is 2.0 and not 2.0 plus a step, so the wait counts from the start of the
    // routine. The small tolerance is for the rounding of summed steps.
    EXPECT_NEAR(scene.routines().NextDueTime(), 2.0, 1e-5) << "the end of the two seconds";

    for (int frame = 2; frame <= 120; ++frame) {
        scene.RunFrame(kStep);
    }
    // Nobody can tell when a condition will hold, so a routine that waits for one gives no due
    // time, the same answer as no routine at all.
    EXPECT_EQ(scene.routines().NextDueTime(), kNever) << "a condition is only tested";

    waiter.ready = true;
    scene.RunFrame(kStep);
    EXPECT_EQ(scene.routines().NextDueTime(), Time::time()) << "the next frame is due at once";
}

TEST(Routines, AConditionThatAlreadyHoldsDoesNotWait) {
    Scene scene;
    auto& waiter = scene.CreateObject("Waiter").AddBehaviour<Waiter>();
    waiter.ready = true;
    waiter.StartRoutine(waiter.WaitTwoSecondsThenForReadyThenAFrame());
    for (int frame = 1; frame <= 121; ++frame) {
        scene.RunFrame(kStep);
    }
    // With ready set beforehand, the timed wait and the condition both end in frame 120; NextFrame
    // still takes its frame, 121.
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::uint64_t>{120, 120, 121}));
}

TEST(Routines, HidingTheObjectStopsThem) {
    Scene scene;
    GameObject& object = scene.CreateObject("Waiter");
    auto& waiter = object.AddBehaviour<Waiter>();
    waiter.ready = true;
    waiter.StartRoutine(waiter.WaitTwoSecondsThenForReadyThenAFrame());
    object.SetActive(false);
    EXPECT_EQ(scene.routines().CountOf(waiter), 0u);
    object.SetActive(true);
    // Showing the object again must not revive the routine. Had it survived, 200 frames would be
    // more than the 120 its first wait needs.
    for (int frame = 0; frame < 200; ++frame) {
        scene.RunFrame(kStep);
    }
    EXPECT_TRUE(waiter.resumedAt.empty());
}

TEST(Routines, ExceptionEndsTheRoutineAndIsLoggedWithThePath) {
    LogCapture log;
    Scene scene;
    auto& waiter = scene.CreateObject("Board").AddBehaviour<Waiter>();
    waiter.StartRoutine(waiter.FailAfterAFrame());
    // Two frames are enough for the wait to end and the exception to be thrown; RunFrame must not
    // let it out to its caller.
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("routine of /Board"), std::string::npos);
    EXPECT_NE(log.ErrorLines()[0].find("no free cell"), std::string::npos);
    EXPECT_EQ(scene.routines().CountOf(waiter), 0u);
}

TEST(Routines, AHiddenObjectCannotStartOne) {
    LogCapture log;
    Scene scene;
    GameObject& object = scene.CreateObject("Hidden");
    auto& waiter = object.AddBehaviour<Waiter>();
    object.SetActive(false);
    waiter.StartRoutine(waiter.WaitTwoSecondsThenForReadyThenAFrame());
    EXPECT_EQ(scene.routines().CountOf(waiter), 0u);
    EXPECT_TRUE(log.Contains("hidden object /Hidden"));
}

}  // namespace
}  // namespace platform
