/*
 * Drives the advert layer in a bare scene: a load is asked for, frames are run until the network's
 * delay has passed, and the handlers record what the advert reports. AdLayerTest sets up the
 * screen, the network settings and the layer, and its Click presses the layer's buttons as a
 * player would. The network, its host and the rewarded video are shared by the whole process, so
 * the tests put them back when they are done. The last tests read settings from JSON, where broken
 * values are replaced or left out rather than refused.
 */
#include "platform/sdk/ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ozpng_fixtures.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_layer.h"
#include "platform/sdk/banner_view.h"
#include "platform/sdk/interstitial_ad.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/sdk/reward_based_video_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/frame_step.h"

namespace platform {
namespace {

using testing_support::kStep;

// With a fill rate of 1 a load succeeds and with 0 it fails; the delay is the time in seconds from
// asking to the answer. The order of the two campaigns matters to the call-to-action test, which
// is playing the game of the first.
AdNetworkSettings Settings(float fillRate, float delay = 1) {
    AdNetworkSettings settings;
    settings.fillRate = fillRate;
    settings.loadDelaySeconds = delay;
    settings.campaigns = {
        {"pairs", "spara", {"tutorial_atlas", 2}, {{"en", {"Pairs", "Find them", "Play"}}}},
        {"survival", "surviv", {"tutorial_atlas", 3}, {{"en", {"Survival", "Stack", "Play"}}}},
    };
    return settings;
}

// A bare scene with the advert layer, on a network whose settings each test gives.
class AdLayerTest : public ::testing::Test {
  protected:
    // The network is reset and given its settings before Initialize puts the layer into the scene,
    // so nothing from an earlier test is in force when the layer starts.
    explicit AdLayerTest(AdNetworkSettings settings = Settings(1)) {
        Screen::Set(1080, 1920, 441, "en");
        AdNetwork::Reset();
        AdNetwork::Use(std::move(settings));
        MobileAds::Initialize(scene, "app");
    }
    // The rewarded video is one instance for the process, and the handlers set on it capture
    // locals of a test that has ended, so it is reset before another test can use it. This body
    // runs while the scene still exists, since members are destroyed after it.
    ~AdLayerTest() override {
        RewardBasedVideoAd::Instance().Reset();
        AdNetwork::Reset();
    }

    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose a frame to
    // floating-point error. At sixty steps a second, 0.9 seconds are 54 frames.
    void RunFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kStep + 0.5); ++frame) {
            scene.RunFrame(kStep);
        }
    }
    // Clicks the button named `name` under the advert layer.
    void Click(const std::string& name) {
        GameObject* object = scene.Find(std::string("/") + AdLayer::kName);
        ASSERT_NE(object, nullptr);
        const GameObject* found = nullptr;
        // The search goes through the tree with a stack instead of a fixed path, so callers need
        // the button's name alone. The first match ends it, so a name should occur once under the
        // layer.
        std::vector<const GameObject*> open{object};
        while (!open.empty() && !found) {
            const GameObject* at = open.back();
            open.pop_back();
            if (at->name() == name) {
                found = at;
            }
            for (std::size_t i = 0; i < at->ChildCount(); ++i) {
                open.push_back(&at->Child(i));
            }
        }
        ASSERT_NE(found, nullptr) << name;
        // A hidden button counts as a failure, because a player could not press it. A failed
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(found->activeInHierarchy()) << name;
        found->GetBehaviour<Button>()->Click();
    }

    Scene scene;
};

TEST_F(AdLayerTest, ALoadIsAnsweredAfterTheDelayInTheLayersFrame) {
    InterstitialAd interstitial("unit");
    std::vector<std::string> events;
    interstitial.handlers.OnAdLoaded = [&] { events.push_back("loaded"); };
    interstitial.LoadAd(AdRequest::Builder().Build());
    // Asked twice, it loads once.
    interstitial.LoadAd(AdRequest::Builder().Build());
    // At 0.9 of the 1 second delay nothing may have been reported; the next 0.2 seconds take the
    // time past it, to 1.1.
    RunFor(0.9);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(interstitial.IsLoaded());
    RunFor(0.2);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(interstitial.state(), AdState::Loaded);
}

TEST_F(AdLayerTest, AShownInterstitialOpensOffersItsCloseAfterThreeSecondsAndIsSpent) {
    InterstitialAd interstitial("unit");
    std::vector<std::string> events;
    interstitial.handlers.OnAdOpening = [&] { events.push_back("opening"); };
    interstitial.handlers.OnAdClosed = [&] { events.push_back("closed"); };
    interstitial.LoadAd(AdRequest::Builder().Build());
    RunFor(1.1);
    interstitial.Show();
    // No frame has run since Show, so the opening event is sent from within the call.
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    EXPECT_EQ(interstitial.state(), AdState::Showing);
    // The close button is looked at on both sides of its three seconds, at 2.9 and at 3.1. Its
    // object exists from the start and is merely inactive, which is why it is found before it can
    // be used.
    RunFor(2.9);
    const GameObject* close = scene.Find("/Adverts/adInterstitial/Panel/adInterstitialClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(close->activeSelf());
    Click("adInterstitialClose");
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(interstitial.state(), AdState::None);
    // Spent: showing it again does nothing until another loads.
    interstitial.Show();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AdLayerTest, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    std::vector<std::string> events;
    video.handlers.OnAdClosed = [&] { events.push_back("closed"); };
    video.OnAdStarted = [&] { events.push_back("started"); };
    video.OnAdRewarded = [&](const Reward&) { events.push_back("rewarded"); };
    // Both rounds use the same instance, so the second one also shows that a closed video can be
    // loaded and shown again.
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        events.clear();
        video.LoadAd(AdRequest::Builder().Build(), "unit");
        RunFor(1.1);
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        // The reward falls due between these two times: closing at 14.5 seconds brings none,
        // closing at 15.1 seconds does. The reward must be reported before the close.
        RunFor(watched ? 15.1 : 14.5);
        Click("adRewardedClose");
        const std::vector<std::string> expected =
            watched ? std::vector<std::string>{"started", "rewarded", "closed"}
                    : std::vector<std::string>{"started", "closed"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(AdLayerTest, TheBackKeyClosesTheVideoWithoutItsReward) {
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    std::vector<std::string> events;
    video.handlers.OnAdClosed = [&] { events.push_back("closed"); };
    video.OnAdRewarded = [&](const Reward&) { events.push_back("rewarded"); };
    video.LoadAd(AdRequest::Builder().Build(), "unit");
    RunFor(1.1);
    video.Show();
    RunFor(2);
    // The key release is noted first and acted on in the frame that follows; the reset afterwards
    // keeps it from being seen by later tests.
    Input::BackReleased();
    scene.RunFrame(kStep);
    Input::Reset();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_EQ(video.state(), AdState::None);
}

TEST_F(AdLayerTest, ACallToActionLeavesTheAdvertForTheGameItPromotes) {
    std::vector<std::string> opened;
    // The host says that spara is being played, which is the game of the first campaign in
    // Settings. The handler that opens a game writes to a local of this test.
    AdNetwork::SetHost({.language = {},
                        .picture = {},
                        .openPromoted = [&](const std::string& game) { opened.push_back(game); },
                        .playing = [] { return std::string("spara"); }});
    InterstitialAd interstitial("unit");
    std::vector<std::string> events;
    interstitial.handlers.OnAdLeavingApplication = [&] { events.push_back("leaving"); };
    interstitial.LoadAd(AdRequest::Builder().Build());
    RunFor(1.1);
    interstitial.Show();
    Click("adCallToAction");
    EXPECT_EQ(events, std::vector<std::string>{"leaving"});
    // The game is opened at the end of the frame, once the screens have had the events.
    EXPECT_TRUE(opened.empty());
    scene.RunFrame(kStep);
    // The first campaign promotes the game being played: the other one is shown in its place.
    EXPECT_EQ(opened, std::vector<std::string>{"surviv"});
    EXPECT_FALSE(scene.Find("/Adverts/adInterstitial")->activeSelf());
    // Takes back the host, whose function refers to the local list above.
    AdNetwork::SetHost({});
}

TEST_F(AdLayerTest, ABannerComesOnScreenWhenItLoadsAndHidingHoldsAcrossLoads) {
    BannerView banner("unit", {416, 45}, AdPosition::Bottom);
    // Hiding a banner that has not loaded does not hold it back: the load below still brings it on
    // screen.
    banner.Hide();
    banner.LoadAd(AdRequest::Builder().Build());
    RunFor(1.1);
    EXPECT_TRUE(banner.IsShown());
    const GameObject* strip = scene.Find("/Adverts/adBanner");
    EXPECT_TRUE(strip->activeSelf());
    // At 441 dpi 416 × 45 units are 1146.6 × 124.0 pixels: the strip keeps to the screen's width.
    const auto corners = strip->rectTransform()->WorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, so a y of 0 puts the strip at the
    // bottom edge.
    EXPECT_FLOAT_EQ(corners[0].x, 0);
    EXPECT_FLOAT_EQ(corners[0].y, 0);
    EXPECT_FLOAT_EQ(corners[2].x, 1080);
    EXPECT_NEAR(corners[2].y, 45 * 441 / 160.0f, 1e-3);
    banner.Hide();
    EXPECT_FALSE(strip->activeSelf());
    banner.Show();
    EXPECT_TRUE(strip->activeSelf());
}

TEST_F(AdLayerTest, TheBannerDecodesItsPictureAtTheSizeItDrawsIt) {
    // The source is 300 × 300, well above what the strip needs, so a picture drawn without being
    // decoded anew would show in the sizes below.
    const auto picture = std::make_shared<Sprite>();
    picture->texture = Texture::FromPng(testing_support::PatternPng(300, 300), "campaign");
    picture->rect = {0, 0, 300, 300};
    // The same picture is given for whatever container and number the layer asks for.
    AdNetwork::SetHost({.language = {},
                        .picture = [&](const std::string&, int) { return picture; },
                        .openPromoted = {},
                        .playing = {}});
    BannerView banner("unit", {416, 45}, AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    RunFor(1.1);
    const GameObject* shown = scene.Find("/Adverts/adBanner/Picture");
    ASSERT_NE(shown, nullptr);
    const Image* image = shown->GetBehaviour<Image>();
    ASSERT_TRUE(image && image->sprite && image->sprite->texture);
    // The strip is 124 px high and its picture 0.8 of that.
    EXPECT_EQ(image->sprite->texture->width(), 100);
    EXPECT_EQ(image->sprite->texture->height(), 100);
    // A third of the pixels must still cover the same area, so the smaller sprite has to keep the
    // world size of the large one.
    EXPECT_FLOAT_EQ(image->sprite->WorldSize().x, picture->WorldSize().x) << "drawn as large";
    EXPECT_NE(image->sprite->texture->surface(), nullptr);
    EXPECT_FALSE(picture->texture->Resident()) << "the large picture is not kept for it";
    AdNetwork::SetHost({});
}

TEST(BannerPixels, FollowTheDensityWithZeroTakenAs160Dpi) {
    // At 320 dpi a unit is two pixels: 41 becomes 82, while 382 would become 764 and is held to
    // the screen's 720. At 0 dpi a unit is one pixel, so 320 × 50 stays as it is.
    EXPECT_FLOAT_EQ(BannerView::PixelSize({382, 41}, 320, 720).y, 82);
    EXPECT_FLOAT_EQ(BannerView::PixelSize({382, 41}, 320, 720).x, 720);
    EXPECT_FLOAT_EQ(BannerView::PixelSize({320, 50}, 0, 720).x, 320);
    EXPECT_FLOAT_EQ(BannerView::PixelSize({320, 50}, 0, 720).y, 50);
}

// Loads without a delay, so that one frame is enough to have a load answered.
class FillRates : public AdLayerTest, public ::testing::WithParamInterface<float> {
  protected:
    FillRates() : AdLayerTest(Settings(GetParam(), 0)) {}
};

TEST_P(FillRates, TheShareOfLoadsThatSucceedFollowsTheFillRate) {
    BannerView banner("unit", {416, 45}, AdPosition::Bottom);
    int loaded = 0;
    int failed = 0;
    std::string message;
    banner.handlers.OnAdLoaded = [&] { ++loaded; };
    banner.handlers.OnAdFailedToLoad = [&](const std::string& why) {
        ++failed;
        message = why;
    };
    constexpr int kLoads = 400;
    for (int i = 0; i < kLoads; ++i) {
        // One banner loads again and again, whether or not it already has an advert, and the sum
        // below requires exactly one answer for each request.
        banner.LoadAd(AdRequest::Builder().Build());
        scene.RunFrame(kStep);
    }
    EXPECT_EQ(loaded + failed, kLoads);
    // The tolerance allows 32 loads of the 400 either way: at a fill rate of 0.5, from 168 to 232
    // may succeed.
    EXPECT_NEAR(loaded / static_cast<double>(kLoads), GetParam(), 0.08);
    if (failed > 0) {
        EXPECT_EQ(message, AdLayer::kNoFill);
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, FillRates, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST_F(AdLayerTest, SwitchedOffEveryLoadFailsAndSaysWhy) {
    // The fixture's fill rate is 1, so the failure can come from switching off alone and not from
    // an unlucky share.
    AdNetwork::SwitchOff();
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    std::string message;
    video.handlers.OnAdFailedToLoad = [&](const std::string& why) { message = why; };
    video.LoadAd(AdRequest::Builder().Build(), "unit");
    RunFor(1.1);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_EQ(message, AdLayer::kSwitchedOff);
}

TEST(AdNetworkSettings, BrokenValuesGiveTheNearestUsableSettings) {
    // Each row gives a JSON text and the settings it must lead to. Numbers outside their range are
    // clamped, so 3 becomes 1 and -2 becomes 0, and a value of the wrong type gives the default. A
    // campaign without a picture is dropped. When no campaign is left the network counts as
    // disabled, even where the text says enabled is true; when enabled is missing, it counts as
    // true.
    const struct {
        const char* name;
        const char* json;
        bool enabled;
        float fillRate;
        float delay;
        std::size_t campaigns;
    } cases[] = {
        {"not JSON", "{", false, 1, 1, 0},
        {"no campaign", R"({"enabled": true})", false, 1, 1, 0},
        {"switched off", R"({"enabled": false, "campaigns": []})", false, 1, 1, 0},
        {"out of range",
         R"({"fillRate": 3, "loadDelaySeconds": -2, "campaigns": [{"game": "spara",
             "picture": {"container": "ui", "number": 1}, "texts": {"en": {"title": "t"}}}]})",
         true, 1, 0, 1},
        {"a campaign without a picture is left out",
         R"({"fillRate": 0.25, "campaigns": [{"game": "spara", "texts": {"en": {}}},
             {"game": "surviv", "picture": {"container": "ui", "number": 2},
              "texts": {"ru": {"title": "т"}}}]})",
         true, 0.25f, 1, 1},
        {"not numbers", R"({"fillRate": "all", "enabled": 1, "campaigns": [7]})", false, 1, 1, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const AdNetworkSettings settings = ReadAdNetworkSettings(test.json);
        EXPECT_EQ(settings.enabled, test.enabled);
        EXPECT_FLOAT_EQ(settings.fillRate, test.fillRate);
        EXPECT_FLOAT_EQ(settings.loadDelaySeconds, test.delay);
        EXPECT_EQ(settings.campaigns.size(), test.campaigns);
    }
    // Whatever was logged about the broken texts must not stay among the errors that later tests
    // read.
    Log::ClearErrors();
}

TEST(AdNetworkSettings, WordsFallBackToEnglish) {
    const AdNetworkSettings settings = ReadAdNetworkSettings(
        R"({"words": {"en": {"advert": "Advert", "rewarded": "Done"}, "ru": {"advert": "Реклама"}},
            "campaigns": [{"game": "spara", "picture": {"container": "ui", "number": 1},
                           "texts": {"en": {"title": "Pairs"}, "ru": {"title": "Пары"}}}]})");
    EXPECT_EQ(settings.WordOf("ru", "advert"), "Реклама");
    // The fallback goes word by word: Russian has its own advert but no rewarded, so that one
    // comes from English. A word that English lacks too is empty.
    EXPECT_EQ(settings.WordOf("ru", "rewarded"), "Done");
    EXPECT_EQ(settings.WordOf("de", "missing"), "");
    EXPECT_EQ(settings.campaigns[0].TextsIn("ru").title, "Пары");
    // A language without texts gets the English ones, here the whole set at once.
    EXPECT_EQ(settings.campaigns[0].TextsIn("de").title, "Pairs");
}

}  // namespace
}  // namespace platform
