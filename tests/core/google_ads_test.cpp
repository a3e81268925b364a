#include "core/google_ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/sdk/ad_network.h"
#include "platform/ui/button.h"
#include "support/frame_step.h"

namespace trio {
namespace {

using testing_support::kStep;

TEST(GoogleAds, TheBannerFollowsTheScreenAndItsDensity) {
    const struct {
        int width;
        int height;
        float dpi;
        int adWidth;
        int adHeight;
    } cases[] = {
        {1080, 1920, 441, 416, 45},
        // 382.2 and 41.34, truncated.
        {720, 1280, 320, 382, 41},
        // No density reported: taken as 160 dpi, where a unit is a pixel.
        {720, 1280, 0, 764, 82},
    };
    for (const auto& screen : cases) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " at " +
                     std::to_string(screen.dpi));
        const platform::AdSize size =
            GoogleAds::BannerSize(screen.width, screen.height, screen.dpi);
        EXPECT_EQ(size.width, screen.adWidth);
        EXPECT_EQ(size.height, screen.adHeight);
    }
}

TEST(GoogleAds, AFailedLoadIsTriedAgainAfterADelayThatDoublesUpToAMinute) {
    std::vector<float> delays;
    for (int failures = 1; failures <= 9; ++failures) {
        delays.push_back(GoogleAds::RetryDelay(failures));
    }
    EXPECT_EQ(delays, (std::vector<float>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
}

int failedToLoad = 0;
void OnAdFailedToLoad(const MessageArg&) {
    ++failedToLoad;
}

// GoogleAds started in a bare scene on a network whose fill rate the test sets, with the game
// time of every line it logs.
class AdvertObject : public testing::Test {
  protected:
    explicit AdvertObject(float fillRate = 0) {
        Messanger::Clear();
        platform::Screen::Set(1080, 1920, 441, "en");
        platform::AdNetworkSettings settings;
        settings.fillRate = fillRate;
        settings.loadDelaySeconds = 0.5f;
        settings.campaigns = {
            {"pairs", "spara", {"tutorial_atlas", 2}, {{"en", {"P", "p", "Go"}}}}};
        platform::AdNetwork::Reset();
        platform::AdNetwork::Use(settings);
        previousSink_ = platform::Log::SetSink([this](platform::LogLevel, std::string_view line) {
            lines.emplace_back(platform::Time::time(), std::string(line));
        });
        failedToLoad = 0;
        subscriptions.Subscribe(Events::AdFailedToLoad, Handler::Of<&OnAdFailedToLoad>());
        scene->CreateObject("Ads").AddBehaviour<GoogleAds>();
    }
    ~AdvertObject() override {
        scene.reset();
        platform::Log::SetSink(previousSink_);
        platform::AdNetwork::Reset();
        Helper::IsWatchingInterstitial = false;
        Messanger::Clear();
    }

    void RunUntil(double seconds) {
        while (platform::Time::time() + 1e-9 < seconds) {
            scene->RunFrame(kStep);
        }
    }
    // The game times, to a tenth of a second, of the lines that begin with `start`.
    std::vector<double> TimesOf(const std::string& start) const {
        std::vector<double> times;
        for (const auto& [time, line] : lines) {
            if (line.starts_with(start)) {
                times.push_back(std::round(time * 10) / 10);
            }
        }
        return times;
    }

    std::optional<platform::Scene> scene{std::in_place};
    std::vector<std::pair<double, std::string>> lines;
    Subscriptions subscriptions;

  private:
    platform::Log::Sink previousSink_;
};

TEST_F(AdvertObject, StartsTheNetworkAndAsksForTheThreeAdvertsInTurn) {
    RunUntil(0.1);
    std::vector<std::string> said;
    for (const auto& [time, line] : lines) {
        said.push_back(line);
    }
    EXPECT_EQ(said, (std::vector<std::string>{
                        "ADS: initialising the advert SDK for ",
                        "ADS: RewardBasedVideoAd requested",
                        "ADS: Interstitial requested",
                        "RequestBanner: [416, 45]",
                        "RequestBanner: scaleW = 1, scaleH=1, adWidth = 416, adHeight = 45",
                        "ADS: Banner requested",
                    }));
}

TEST_F(AdvertObject, WithoutFillEveryAdvertIsAskedForAgainLaterAndLater) {
    RunUntil(20);
    // Answered 0.5 s after each request; tried again 1, 2, 4 and 8 s after each failure.
    const std::vector<double> failures{0.5, 2.0, 4.5, 9.0, 17.5};
    EXPECT_EQ(TimesOf("HandleFailedToReceiveAd"), failures);
    EXPECT_EQ(TimesOf("ADSLOG interstitial ---- No fill"), failures);
    EXPECT_EQ(TimesOf("ADS: HandleRewardBasedVideoFailedToLoad"), failures);
    // The interstitial and the video say so on the bus; the banner does not.
    EXPECT_EQ(failedToLoad, 10);
    EXPECT_EQ(GoogleAds::Describe(),
              (nlohmann::ordered_json{
                  {"banner", "none"}, {"interstitial", "none"}, {"rewarded", "none"}}));
}

TEST_F(AdvertObject, ALoadThatSucceedsStartsTheDelaysAgain) {
    RunUntil(5);  // failed at 0.5, 2 and 4.5: the next try is 4 s later
    platform::AdNetwork::OverrideFillRate(1);
    RunUntil(9.2);
    ASSERT_TRUE(GoogleAds::interstitial->IsLoaded());
    // Loaded, the banner waits hidden until a screen shows it.
    EXPECT_EQ(GoogleAds::Describe(),
              (nlohmann::ordered_json{
                  {"banner", "hidden"}, {"interstitial", "loaded"}, {"rewarded", "loaded"}}));
    platform::AdNetwork::OverrideFillRate(0);
    GoogleAds::interstitial->Show();
    EXPECT_TRUE(Helper::IsWatchingInterstitial);
    RunUntil(12.4);
    scene->Find("/Adverts/adInterstitial/Panel/adInterstitialClose")
        ->GetBehaviour<platform::Button>()
        ->Click();
    EXPECT_FALSE(Helper::IsWatchingInterstitial);
    // Asked for again at once after its close, it fails, and is tried again a second later.
    RunUntil(15);
    EXPECT_EQ(TimesOf("ADSLOG interstitial"), (std::vector<double>{0.5, 2.0, 4.5, 12.9, 14.4}));
}

TEST_F(AdvertObject, TheDestroyedObjectLetsItsAdvertsGo) {
    RunUntil(0.1);
    scene.reset();
    EXPECT_EQ(GoogleAds::bannerView, nullptr);
    EXPECT_EQ(GoogleAds::interstitial, nullptr);
    EXPECT_EQ(GoogleAds::rewardBasedVideoAd, nullptr);
}

}  // namespace
}  // namespace trio
