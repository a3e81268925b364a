/*
 * Checks how long the splash stays, what waits for it to leave, and its caption. The first two
 * tests step the game's scene frame by frame through the shared fixture, while the caption test
 * makes a full headless run for each language and reads the text from the saved state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "core/splash_screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "support/game_scene_test.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

class SplashTest : public testing_support::GameSceneTest {
  protected:
    // Looked up anew on each call, and also found after the splash has been switched off, which
    // the first test relies on.
    platform::GameObject& splash() { return *scene->Find("/Splash"); }
};

TEST_F(SplashTest, StaysTwoSecondsThoughTheScreensAreReadyEarly) {
    int balanceUpdates = 0;
    struct Counter {
        int* count;
        void OnUpdateBalance(const trio::MessageArg&) { ++*count; }
    } counter{&balanceUpdates};
    trio::Messanger::Subscribe(trio::Events::UpdateBalance,
                               trio::Handler::Of<&Counter::OnUpdateBalance>(&counter));
    RunUntil(0.5);
    // The loading is done after half a second, so from here on only the minimum time keeps the
    // splash up.
    ASSERT_TRUE(splash().GetBehaviour<trio::SplashScreen>()->loaded());
    EXPECT_EQ(splash().GetBehaviour<platform::Canvas>()->sortingLayerName, "Foreground");
    // The two checks at 1.95 and 2.05 enclose the two seconds with a little room for the length of
    // a frame.
    RunUntil(1.95);
    EXPECT_TRUE(splash().activeSelf());
    EXPECT_EQ(balanceUpdates, 0) << "no balance is shown before the splash leaves";
    RunUntil(2.05);
    EXPECT_FALSE(splash().activeSelf());
    // Exactly one update, sent between the two checks, as the splash goes.
    EXPECT_EQ(balanceUpdates, 1);
    EXPECT_EQ(scene->Find("/BG")->GetBehaviour<platform::Canvas>()->sortingLayerName, "Background");
}

TEST_F(SplashTest, TheGeneratorIsStartedInTheFirstFrame) {
    EXPECT_FALSE(scene->Find("/XmlRenderer")->activeSelf());
    scene->RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(scene->Find("/XmlRenderer")->activeSelf());
}

TEST(SplashCaption, SpeaksTheSystemLanguage) {
    // Ukrainian and Belarusian share the Russian caption, and German stands for a language without
    // one of its own, which gets the English text.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Loading"},  {"ru", "Загрузка"}, {"uk", "Загрузка"},
        {"be", "Загрузка"}, {"de", "Loading"},
    };
    for (const auto& [language, caption] : cases) {
        SCOPED_TRACE(language);
        TempDir dir;
        const auto state = dir / "state.json";
        Options options;
        options.headless = true;
        options.language = language;
        options.dataDir = dir.path();
        // Half a second is well within the splash's two, so the caption is still on show when the
        // state is saved.
        options.script = dir.Write("run.script", "wait 0.5\nstate " + state.string() + "\nquit\n");
        ASSERT_EQ(RunGame(options, BuildGameScene), 0);
        const auto json = nlohmann::json::parse(ReadFile(state));
        EXPECT_EQ(json["texts"]["Splash/Loading"], caption);
        EXPECT_EQ(json["errors"], nlohmann::json::array());
        // Drops the finished run's subscriptions before the next language builds its scene.
        trio::Messanger::Clear();
    }
}

}  // namespace
}  // namespace app
