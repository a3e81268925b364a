/*
 * Runs the countdown timer against a real bar and checks what the player would see and hear: the
 * bar's width and tint, the warning sound, the time-over sound and the fail action. Requests
 * listens on the message bus and writes each request into one list, together with the calls of the
 * fail action, so that their order can be checked as well as their number. The tests start a level
 * with Init, step the scene with RunFrames and compare against frame counts at 60 a second.
 */
#include "widgets/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/messanger.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "support/frame_step.h"
#include "support/ui_builders.h"

namespace trio {
namespace {

using testing_support::kStep;
// The bar's anchors stand at 108 and 972 on a screen 1080 wide, and 972 - 108 = 864.
constexpr float kBarWidth = 864;

// What the timer asks of the sound players and of the game, in the order asked.
class Requests {
  public:
    // The handlers hold this object's address, so it must not be moved or copied while subscribed;
    // the fixture therefore builds it in place inside an optional.
    Requests() {
        subscriptions_.Subscribe(Events::PlayTimeNearEffect,
                                 Handler::Of<&Requests::OnTimeNear>(this));
        subscriptions_.Subscribe(Events::StopTimeNearEffect,
                                 Handler::Of<&Requests::OnStopTimeNear>(this));
        subscriptions_.Subscribe(Events::PlayEffect, Handler::Of<&Requests::OnEffect>(this));
    }

    void Fail() { lines.push_back("fail"); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;

  private:
    void OnTimeNear(const MessageArg& path) { lines.push_back("near " + path.AsText()); }
    void OnStopTimeNear(const MessageArg&) { lines.push_back("stop"); }
    void OnEffect(const MessageArg& path) { lines.push_back("effect " + path.AsText()); }

    // Declared after lines and so destroyed before it.
    Subscriptions subscriptions_;
};

// A bar 864 wide between its anchors, as the game screens lay theirs out, and the timer on a
// root object of its own.
class TimerTest : public testing::Test {
  protected:
    TimerTest() {
        Messanger::Clear();
        platform::GameObject& canvas =
            testing_support::MakeScreenCanvas(scene, "Canvas").gameObject();
        platform::GameObject& object = scene.CreateObject("imgUnderMenuLine", &canvas);
        bar = &object.MakeRect();
        bar->SetAnchorMin({108 / 1080.0f, 0.9f});
        bar->SetAnchorMax({972 / 1080.0f, 0.925f});
        bar->SetPivot({0, 1});
        image = &object.AddBehaviour<platform::Image>();
        timer = &scene.CreateObject("Timer").AddBehaviour<Timer>();
        // Has to follow the Clear above, which empties the bus and would take these subscriptions
        // with it.
        requests.emplace();
    }
    ~TimerTest() override {
        requests.reset();
        Messanger::Clear();
    }

    void Init(std::int32_t seconds) {
        timer->Init(*bar, *image, seconds, [this] { requests->Fail(); });
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame(kStep);
        }
    }
    float Width() const { return bar->size().x; }

    platform::Scene scene;
    platform::RectTransform* bar = nullptr;
    platform::Image* image = nullptr;
    Timer* timer = nullptr;
    std::optional<Requests> requests;
};

TEST_F(TimerTest, SixtySecondsAreCountedInNinthsAndTheBarIsTintedAtHalfAndThreeQuartersGone) {
    Init(60);
    struct Case {
        int frame;
        std::int32_t piece;
        platform::Color color;
    };
    // A ninth of 60 seconds is 400 frames; half the bar goes in 1800, three quarters in 2700.
    const Case cases[] = {
        {1, 1, platform::Color::White()},   {399, 1, platform::Color::White()},
        {401, 2, platform::Color::White()}, {799, 2, platform::Color::White()},
        {801, 3, platform::Color::White()}, {1799, 5, platform::Color::White()},
        {1801, 5, Timer::HalfGoneColor},    {2699, 7, Timer::HalfGoneColor},
        {2701, 7, Timer::NearEndColor},     {3199, 8, Timer::NearEndColor},
        {3201, 9, Timer::NearEndColor},     {3599, 9, Timer::NearEndColor},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        // The cases give frames counted from Init, so only the difference is run, such as 2 frames
        // to get from 399 to 401.
        RunFrames(c.frame - frame);
        frame = c.frame;
        EXPECT_EQ(timer->spentTimePiece(), c.piece);
        EXPECT_EQ(image->color(), c.color);
        // One frame takes 864 / 3600 = 0.24 off the bar, so the margin would show a count that is
        // a single frame out.
        EXPECT_NEAR(Width(), kBarWidth * (1 - frame / 3600.0f), 0.05f);
        EXPECT_NEAR(timer->seconds(), 60 - frame * kStep, 1e-3f);
    }
    EXPECT_EQ(requests->Count("fail"), 0);
}

TEST_F(TimerTest, TheBarShrinksTowardsTheSideOfItsPivot) {
    struct Case {
        float pivot;
        float left;
        float right;
    };
    // The bar spans 108 to 972 of the screen; after half its time half of it is left.
    const Case cases[] = {{0, 108, 540}, {1, 540, 972}, {0.5f, 324, 756}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pivot " + std::to_string(c.pivot));
        bar->SetPivot({c.pivot, 1});
        // Init fills the bar again, so each case starts from the full width whatever the one
        // before left.
        Init(60);
        RunFrames(1800);
        EXPECT_NEAR(bar->WorldCorners()[0].x, c.left, 0.05f);
        EXPECT_NEAR(bar->WorldCorners()[2].x, c.right, 0.05f);
        timer->StopTimer();
    }
}

TEST_F(TimerTest, AFortySecondLevelAfterASixtySecondOneStartsAtItsThirdNinthAndEmptiesIn40Seconds) {
    Init(60);
    RunFrames(600);
    timer->StopTimer();
    RunFrames(1);

    Init(40);
    EXPECT_NEAR(Width(), kBarWidth, 1e-3f) << "the bar is full again";
    EXPECT_EQ(image->color(), platform::Color::White());
    // The ninths are those of the first 60 seconds: 20 of them are spent already.
    scene.RunFrame(0);
    EXPECT_EQ(timer->spentTimePiece(), 3);
    RunFrames(1);
    EXPECT_EQ(timer->spentTimePiece(), 4);

    RunFrames(2389);
    EXPECT_EQ(timer->spentTimePiece(), 9) << "the last ninth";
    int frames = 2390;
    // Continues from the 1 + 2389 frames already run; the limit of 3000 ends the loop if the level
    // never fails.
    while (requests->Count("fail") == 0 && frames < 3000) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 2400, 1) << "40 seconds of frames of 1/60 s";
}

TEST_F(TimerTest, TheTimeNearSoundIsAskedForOncePerRunningStretchInTheLastQuarter) {
    Init(60);
    // The last quarter begins at frame 2700, so this stops one frame short of it.
    RunFrames(2699);
    EXPECT_EQ(requests->lines, std::vector<std::string>{}) << "nothing before the last quarter";
    RunFrames(300);
    EXPECT_EQ(requests->lines, std::vector<std::string>{"near effects/time_near"});

    requests->lines.clear();
    timer->StopTimer();
    const float width = Width();
    const float seconds = timer->seconds();
    // Three paused frames yield a single stop, so the request is tied to the change from running
    // to paused and not repeated in each frame.
    RunFrames(3);
    EXPECT_EQ(requests->lines, std::vector<std::string>{"stop"}) << "at the first paused frame";
    EXPECT_EQ(Width(), width);
    EXPECT_EQ(timer->seconds(), seconds);
    EXPECT_EQ(image->color(), Timer::NearEndColor);

    requests->lines.clear();
    timer->SetPause(false);
    RunFrames(60);
    EXPECT_EQ(requests->lines, std::vector<std::string>{"near effects/time_near"})
        << "asked again at the first running frame";
}

TEST_F(TimerTest, TheFailActionRunsOnceInTheFrameTheBarFirstEmpties) {
    Init(2);
    float widthBefore = Width();
    int frame = 0;
    while (requests->Count("fail") == 0 && frame < 200) {
        widthBefore = Width();
        RunFrames(1);
        ++frame;
    }
    ASSERT_EQ(requests->Count("fail"), 1);
    // The width one frame earlier was still above zero, which proves that the action did not come
    // late.
    EXPECT_GT(widthBefore, 0);
    EXPECT_LE(Width(), 0);
    // The warning is silenced before the time-over sound is asked for, and the fail action comes
    // last, when both requests are already out.
    const std::vector<std::string> end(requests->lines.end() - 3, requests->lines.end());
    EXPECT_EQ(end, (std::vector<std::string>{"stop", "effect effects/time_over", "fail"}));
    EXPECT_TRUE(timer->paused());

    const float emptied = Width();
    RunFrames(300);
    EXPECT_EQ(requests->Count("fail"), 1) << "never twice for one run";
    EXPECT_EQ(requests->Count("effect effects/time_over"), 1);
    EXPECT_EQ(Width(), emptied) << "the paused bar stays empty";

    Init(2);
    // Two seconds are 120 frames; one more allows for rounding in the summed time.
    RunFrames(121);
    EXPECT_EQ(requests->Count("fail"), 2) << "once again for the next run";
}

TEST_F(TimerTest, ALevelOfLessThanOneSecondIsLoggedAndCountedDownAsOneSecond) {
    for (const std::int32_t seconds : {0, -5}) {
        SCOPED_TRACE(seconds);
        platform::LogCapture log;
        // The recorder lives through both rounds, so each one counts failures from where the last
        // left off.
        const int failed = requests->Count("fail");
        Init(seconds);
        EXPECT_TRUE(log.Contains("Timer: " + std::to_string(seconds) + " seconds"));
        EXPECT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_EQ(timer->seconds(), 1);
        // One second is 60 frames: after 59 the level must still run, and after 61 it must have
        // failed.
        RunFrames(59);
        EXPECT_EQ(requests->Count("fail"), failed);
        RunFrames(2);
        EXPECT_EQ(requests->Count("fail"), failed + 1);
    }
}

// Without Init the timer has no bar, so width() is empty and the count stays in the first ninth
// however many frames run.
TEST_F(TimerTest, StartedBeforeAnyLevelItHasNoBarToRunAndKeepsTheTimeNearSoundSilent) {
    timer->StartTimer();
    RunFrames(2);
    EXPECT_EQ(requests->lines, std::vector<std::string>{}) << "nothing plays, nothing to stop";
    EXPECT_EQ(timer->width(), std::nullopt);
    EXPECT_EQ(timer->spentTimePiece(), 1);
}

}  // namespace
}  // namespace trio
