#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/google_ads.h"
#include "core/helper.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"
#include "support/frame_step.h"

namespace trio {
namespace {

using testing_support::kStep;

// The advert state as the game starts: no win counted, no interstitial on screen, and an
// interstitial of the advert layer whose loading the test decides.
class Interstitials : public testing::Test {
  protected:
    Interstitials() {
        platform::Screen::Set(1080, 1920, 441, "en");
        platform::AdNetworkSettings settings;
        settings.loadDelaySeconds = 0;
        settings.campaigns = {
            {"pairs", "spara", {"tutorial_atlas", 2}, {{"en", {"P", "p", "Go"}}}}};
        platform::AdNetwork::Reset();
        platform::AdNetwork::Use(settings);
        platform::MobileAds::Initialize(scene, "app");
        GoogleAds::interstitial = std::make_unique<platform::InterstitialAd>("unit");
        GoogleAds::InterstitialCount = 0;
        Helper::IsWatchingInterstitial = false;
    }
    ~Interstitials() override {
        GoogleAds::interstitial.reset();
        GoogleAds::InterstitialCount = 0;
        Helper::IsWatchingInterstitial = false;
        platform::AdNetwork::Reset();
    }

    void Load() {
        GoogleAds::interstitial->LoadAd(platform::AdRequest::Builder().Build());
        scene.RunFrame(kStep);
        ASSERT_TRUE(GoogleAds::interstitial->IsLoaded());
    }
    // Whether an interstitial was on screen after each of `wins` won levels.
    std::vector<bool> Win(int wins) {
        std::vector<bool> shown;
        for (int win = 0; win < wins; ++win) {
            Helper::InterstitialHelper();
            shown.push_back(GoogleAds::interstitial->state() == platform::AdState::Showing);
        }
        return shown;
    }

    platform::Scene scene;
};

TEST_F(Interstitials, ALoadedOneIsShownOnTheThirdWin) {
    Load();
    EXPECT_EQ(Win(3), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Helper::IsWatchingInterstitial);
    EXPECT_EQ(GoogleAds::InterstitialCount, 0);
}

TEST_F(Interstitials, WhenNoneIsLoadedTheFirstLaterWinWithOneShowsIt) {
    EXPECT_EQ(Win(4), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(Helper::IsWatchingInterstitial);
    EXPECT_EQ(GoogleAds::InterstitialCount, 4);

    Load();
    EXPECT_EQ(Win(1), (std::vector<bool>{true}));
    EXPECT_TRUE(Helper::IsWatchingInterstitial);
    // The count starts again from the win that showed it.
    EXPECT_EQ(GoogleAds::InterstitialCount, 0);
}

TEST_F(Interstitials, TheCountWrapsFrom255To0) {
    GoogleAds::InterstitialCount = 255;
    Win(1);
    EXPECT_EQ(GoogleAds::InterstitialCount, 0);
}

}  // namespace
}  // namespace trio
