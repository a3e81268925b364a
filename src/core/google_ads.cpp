/*
 * Keeps a rewarded video, an interstitial and a banner loaded. Start reads the unit ids,
 * initialises the SDK, builds the one request they share and asks for each advert. From then on
 * the handlers drive everything: a failed load goes to RetryLater, which sets a time that Frame
 * acts on, and a full-screen advert that closes is loaded again. The adverts and flags are static,
 * while the handlers capture the instance, so OnDestroyed lets go of the adverts.
 */
#include "core/google_ads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/events.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"

namespace trio {
namespace {

// The size in density-independent units of a 1080 × 1920 screen at 441 dpi, on which the banner
// is 416 × 45.
constexpr float kReferenceUnitsWide = 391.83676f;
constexpr float kReferenceUnitsHigh = 696.59863f;
constexpr float kReferenceBannerWidth = 416;
constexpr float kReferenceBannerHeight = 45;

// std::to_string gives six decimals, so 1.250000 becomes "1.25" and 2.000000 first "2." and then
// "2". The point stops the trimming, which keeps the zero of a 10.
std::string Text(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The banner's scales against the 1080 × 1920 screen at 441 dpi, and its size: all in 32-bit
// float, the size truncated toward zero.
struct BannerMetrics {
    float scaleW;
    float scaleH;
    platform::AdSize size;
};

// Converts pixels to density-independent units and compares each side with the reference on its
// own, so the banner's proportions may change. At 441 dpi a width of 720 gives a scale of about
// 0.667 and a banner 277 wide, cut down from 277.33.
BannerMetrics MeasureBanner(int width, int height, float dpi) {
    const float k = platform::kUnitsPerInch / platform::UsableDensity(dpi);
    const float scaleW = k * static_cast<float>(width) / kReferenceUnitsWide;
    const float scaleH = k * static_cast<float>(height) / kReferenceUnitsHigh;
    return {scaleW,
            scaleH,
            {static_cast<int>(scaleW * kReferenceBannerWidth),
             static_cast<int>(scaleH * kReferenceBannerHeight)}};
}

// "none" stands both for no banner and for one that has not loaded; "hidden" means loaded but not
// on screen.
const char* BannerState() {
    const auto& banner = GoogleAds::bannerView;
    if (!banner || !banner->IsLoaded()) {
        return "none";
    }
    return banner->IsShown() ? "shown" : "hidden";
}

// Without a default branch, compilers can warn when a new state is added and not named here.
const char* FullScreenState(platform::AdState state) {
    switch (state) {
        case platform::AdState::Loaded:
            return "loaded";
        case platform::AdState::Showing:
            return "showing";
        case platform::AdState::None:
            break;
    }
    return "none";
}

}  // namespace

// The banner and the interstitial are owned here. The rewarded video is the SDK's single instance
// and is only pointed to, so it must not be deleted.
std::unique_ptr<platform::BannerView> GoogleAds::bannerView;
std::unique_ptr<platform::InterstitialAd> GoogleAds::interstitial;
platform::RewardBasedVideoAd* GoogleAds::rewardBasedVideoAd = nullptr;

std::uint8_t GoogleAds::InterstitialCount = 0;
// Earning the reward and leaving the video are kept apart, as a video can be closed without a
// reward.
bool GoogleAds::Rewarded = false;
bool GoogleAds::RewardedVideoClosed = false;

platform::AdSize GoogleAds::BannerSize(int width, int height, float dpi) {
    return MeasureBanner(width, height, dpi).size;
}

// Doubles with each failure: 1, 2, then 4 times the first delay, up to the maximum. Counts below 1
// are treated as 1, and a count so large that the power becomes infinite still gives the maximum.
float GoogleAds::RetryDelay(int failures) {
    const float delay =
        kFirstRetrySeconds * std::exp2(static_cast<float>(std::max(failures, 1) - 1));
    return std::min(delay, kMaxRetrySeconds);
}

// The null checks let this be called before Start and after OnDestroyed; the adverts then read
// "none".
nlohmann::ordered_json GoogleAds::Describe() {
    nlohmann::ordered_json ads;
    ads["banner"] = BannerState();
    ads["interstitial"] =
        FullScreenState(interstitial ? interstitial->state() : platform::AdState::None);
    ads["rewarded"] =
        FullScreenState(rewardBasedVideoAd ? rewardBasedVideoAd->state() : platform::AdState::None);
    return ads;
}

// The order matters: the request and the rewarded video's pointer must be set before the three
// calls at the end, which dereference them.
void GoogleAds::Start() {
    const platform::AdAccount& account = platform::AdNetwork::settings().account;
    appId = account.appId;
    adRewardedUnitId = account.rewardedUnitId;
    adInterstitialUnitId = account.interstitialUnitId;
    adBannerUnitId = account.bannerUnitId;

    platform::Log::Info("ADS: initialising the advert SDK for " + appId);
    platform::MobileAds::Initialize(gameObject().scene(), appId);
    request = platform::AdRequest::Builder().Build();
    rewardBasedVideoAd = &platform::RewardBasedVideoAd::Instance();
    RequestRewardBasedVideo();
    RequestInterstitial();
    RequestBanner();
}

void GoogleAds::Frame() {
    const double now = platform::Time::time();
    for (int kind = 0; kind < kKinds; ++kind) {
        // An empty time means that no retry is due for this kind. The small slack keeps rounding
        // from putting a retry off by a frame.
        if (!retryAt[kind] || *retryAt[kind] > now + 1e-9) {
            continue;
        }
        // Cleared before the load, because a failure reported during the load call sets a new
        // time, which clearing afterwards would erase.
        retryAt[kind].reset();
        switch (kind) {
            case kRewarded:
                LoadRewardBasedVideo();
                break;
            case kInterstitial:
                interstitial->LoadAd(*request);
                break;
            case kBanner:
                bannerView->LoadAd(*request);
                break;
        }
    }
}

void GoogleAds::OnDestroyed() {
    bannerView.reset();
    interstitial.reset();
    // The pointer is null if Start never ran. The instance outlives this object, so it is reset
    // rather than destroyed.
    if (rewardBasedVideoAd) {
        rewardBasedVideoAd->Reset();
        rewardBasedVideoAd = nullptr;
    }
}

// Counts the failure first, so the first one gets the shortest delay. A later failure of the same
// kind replaces the time already set.
void GoogleAds::RetryLater(Kind kind) {
    ++failures[kind];
    retryAt[kind] = platform::Time::time() + RetryDelay(failures[kind]);
}

// The handlers are set before the load, so that an outcome reported during that call is not
// missed. The other two requests keep the same order.
void GoogleAds::RequestRewardBasedVideo() {
    platform::AdHandlers& handlers = rewardBasedVideoAd->handlers;
    handlers.OnAdLoaded = [this] {
        Loaded(kRewarded);
        platform::Log::Info("ADS: HandleRewardBasedVideoLoaded event received");
    };
    handlers.OnAdFailedToLoad = [this](const std::string& message) {
        Messanger::SendMessage(Events::AdFailedToLoad);
        RetryLater(kRewarded);
        platform::Log::Info(
            "ADS: HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    handlers.OnAdOpening = [] {};
    rewardBasedVideoAd->OnAdStarted = [] {};
    rewardBasedVideoAd->OnAdRewarded = [this](const platform::Reward&) {
        Rewarded = true;
        // The next video is requested on the reward as well as on closing, so a video closed early
        // is replaced too.
        LoadRewardBasedVideo();
    };
    handlers.OnAdClosed = [this] {
        RewardedVideoClosed = true;
        LoadRewardBasedVideo();
    };
    handlers.OnAdLeavingApplication = [this] {
        // Leaving for another application counts as closing the video.
        RewardedVideoClosed = true;
        LoadRewardBasedVideo();
    };
    LoadRewardBasedVideo();
    platform::Log::Info("ADS: RewardBasedVideoAd requested");
}

void GoogleAds::LoadRewardBasedVideo() {
    // The rewarded video takes its unit id with each load; the other two get theirs when they are
    // constructed.
    rewardBasedVideoAd->LoadAd(*request, adRewardedUnitId);
}

void GoogleAds::RequestInterstitial() {
    // Assigning destroys any earlier interstitial along with its handlers, so they are set anew on
    // this one.
    interstitial = std::make_unique<platform::InterstitialAd>(adInterstitialUnitId);
    platform::AdHandlers& handlers = interstitial->handlers;
    handlers.OnAdLoaded = [this] {
        Loaded(kInterstitial);
        platform::Log::Info("HandleAdLoaded event received");
    };
    handlers.OnAdFailedToLoad = [this](const std::string& message) {
        Messanger::SendMessage(Events::AdFailedToLoad);
        platform::Log::Info("ADSLOG interstitial ---- " + message);
        RetryLater(kInterstitial);
    };
    handlers.OnAdOpening = [] {
        platform::Log::Info("HandleAdOpened event received");
        // Stays true from opening until the advert closes or the player leaves the application.
        Helper::IsWatchingInterstitial = true;
    };
    handlers.OnAdClosed = [this] {
        platform::Log::Info("HandleAdClosed event received");
        // Loads the same object again, so its handlers stay in place for the next showing.
        interstitial->LoadAd(*request);
        Helper::IsWatchingInterstitial = false;
    };
    handlers.OnAdLeavingApplication = [this] {
        platform::Log::Info("HandleAdLeavingApplication event received");
        interstitial->LoadAd(*request);
        Helper::IsWatchingInterstitial = false;
    };
    interstitial->LoadAd(*request);
    platform::Log::Info("ADS: Interstitial requested");
}

void GoogleAds::RequestBanner() {
    const auto [scaleW, scaleH, size] = MeasureBanner(
        platform::Screen::width(), platform::Screen::height(), platform::Screen::dpi());
    platform::Log::Info("RequestBanner: [" + std::to_string(size.width) + ", " +
                        std::to_string(size.height) + "]");
    platform::Log::Info("RequestBanner: scaleW = " + Text(scaleW) + ", scaleH=" + Text(scaleH) +
                        ", adWidth = " + std::to_string(size.width) +
                        ", adHeight = " + std::to_string(size.height));

    // The size is fixed here from the current screen. Retries load this same banner, so they do
    // not measure the screen again.
    bannerView =
        std::make_unique<platform::BannerView>(adBannerUnitId, size, platform::AdPosition::Bottom);
    platform::AdHandlers& handlers = bannerView->handlers;
    handlers.OnAdLoaded = [this] {
        Loaded(kBanner);
        // Hidden as soon as it has loaded, so that it appears only when something calls for it.
        bannerView->Hide();
        platform::Log::Info("HandleAdLoaded event received");
    };
    // Unlike the two full-screen adverts, a failed banner posts no AdFailedToLoad message; it is
    // only logged and retried.
    handlers.OnAdFailedToLoad = [this](const std::string& message) {
        platform::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
        RetryLater(kBanner);
    };
    handlers.OnAdOpening = [] { platform::Log::Info("HandleAdOpened event received"); };
    handlers.OnAdClosed = [] { platform::Log::Info("HandleAdClosed event received"); };
    handlers.OnAdLeavingApplication = [] {
        platform::Log::Info("HandleAdLeavingApplication event received");
    };
    bannerView->LoadAd(*request);
    platform::Log::Info("ADS: Banner requested");
}

}  // namespace trio
