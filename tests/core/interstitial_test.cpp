/*
 * Checks when a won level brings up an interstitial advert. The counter, the watching flag and the
 * advert itself are static, so the fixture swaps in a test double, sets the other two to their
 * starting values and undoes this afterwards. A win raises the counter; once it is at least three
 * and an advert is loaded, the advert is shown, the flag is set and the counter returns to 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/advert.h"
#include "core/google_ads.h"
#include "core/helper.h"

namespace trio {
namespace {

// An interstitial whose loading the test decides, counting the times it was shown.
class TestInterstitial final : public Advert {
  public:
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void Hide() override {}

    bool loaded = false;
    int shows = 0;
};

// The advert state as the game starts: no win counted, no interstitial on screen.
class Interstitials : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::exchange(GoogleAds::interstitial, std::make_unique<TestInterstitial>());
        // A plain pointer beside the owner: `GoogleAds::interstitial` keeps the double alive until
        // TearDown puts the former advert back.
        interstitial_ = static_cast<TestInterstitial*>(GoogleAds::interstitial.get());
        GoogleAds::InterstitialCount = 0;
        Helper::IsWatchingInterstitial = false;
    }
    void TearDown() override {
        GoogleAds::interstitial = std::move(previous_);
        GoogleAds::InterstitialCount = 0;
        Helper::IsWatchingInterstitial = false;
    }

    // The shows after each of `wins` won levels.
    std::vector<int> Win(int wins) {
        std::vector<int> shows;
        for (int win = 0; win < wins; ++win) {
            Helper::InterstitialHelper();
            shows.push_back(interstitial_->shows);
        }
        return shows;
    }

    TestInterstitial* interstitial_ = nullptr;

  private:
    std::unique_ptr<Advert> previous_;
};

TEST_F(Interstitials, ALoadedOneIsShownOnEveryThirdWin) {
    EXPECT_EQ(Win(2), (std::vector<int>{0, 0}));
    interstitial_->loaded = true;
    EXPECT_EQ(Win(1), (std::vector<int>{1}));
    EXPECT_TRUE(Helper::IsWatchingInterstitial);
    EXPECT_EQ(GoogleAds::InterstitialCount, 0);

    Helper::IsWatchingInterstitial = false;
    // The entries are running totals: 1, 1, 2 means that only the third of these wins showed an
    // advert.
    EXPECT_EQ(Win(3), (std::vector<int>{1, 1, 2}));
}

TEST_F(Interstitials, WhenNoneIsLoadedTheFirstLaterWinWithOneShowsIt) {
    EXPECT_EQ(Win(4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(Helper::IsWatchingInterstitial);
    // The counter goes on past three, so the fifth win shows an advert as soon as one is loaded.
    EXPECT_EQ(GoogleAds::InterstitialCount, 4);

    interstitial_->loaded = true;
    EXPECT_EQ(Win(1), (std::vector<int>{1}));
    // The flag stays set through the next three wins and does not hold back the second show.
    EXPECT_TRUE(Helper::IsWatchingInterstitial);
    // The count starts again from the win that showed it.
    EXPECT_EQ(Win(3), (std::vector<int>{1, 1, 2}));
}

TEST(GoogleAds, WithoutAnAdvertLayerNoAdvertIsEverLoadedOrShown) {
    EXPECT_FALSE(GoogleAds::bannerView->IsLoaded());
    EXPECT_FALSE(GoogleAds::interstitial->IsLoaded());
    EXPECT_FALSE(GoogleAds::rewardBasedVideoAd->IsLoaded());
    EXPECT_FALSE(GoogleAds::Rewarded);
    EXPECT_FALSE(GoogleAds::RewardedVideoClosed);

    for (int win = 0; win < 5; ++win) {
        Helper::InterstitialHelper();
    }
    EXPECT_FALSE(Helper::IsWatchingInterstitial);
    EXPECT_EQ(GoogleAds::InterstitialCount, 5);
    // This test has no fixture to reset the shared counter.
    GoogleAds::InterstitialCount = 0;
}

}  // namespace
}  // namespace trio
