#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/banner_view.h"
#include "platform/sdk/interstitial_ad.h"
#include "platform/sdk/reward_based_video_ad.h"

namespace trio {

// The behaviour on the scene's "Ads" object that starts the advert network, keeps one advert of
// each kind loaded and reloads it after use, and shares the adverts and what the player did with
// them with the whole game. A load that fails is tried again after a delay that doubles from
// kFirstRetrySeconds to kMaxRetrySeconds and starts again with the next success, so that a device
// without adverts does not ask for them without pause.
class GoogleAds : public platform::Behaviour {
  public:
    static constexpr float kFirstRetrySeconds = 1;
    static constexpr float kMaxRetrySeconds = 60;

    // The banner along the bottom of the screen, the full-screen advert after won levels and the
    // video that pays for a free replay of a failed level; null until requested.
    static std::unique_ptr<platform::BannerView> bannerView;
    static std::unique_ptr<platform::InterstitialAd> interstitial;
    static platform::RewardBasedVideoAd* rewardBasedVideoAd;

    // Won levels since the last interstitial, over all three games; wraps from 255 to 0.
    static std::uint8_t InterstitialCount;
    // The rewarded video earned its reward; it was closed, or the player left the game from it.
    static bool Rewarded;
    static bool RewardedVideoClosed;

    // The banner for a screen of `width` × `height` pixels at `dpi`, in density-independent
    // units: 416 × 45 on a 1080 × 1920 screen at 441 dpi, in proportion elsewhere. A density
    // of 0 is taken as 160 dpi.
    static platform::AdSize BannerSize(int width, int height, float dpi);
    // The delay before the next try after `failures` failed loads in a row (1 or more).
    static float RetryDelay(int failures);

    // {"banner": "none" | "hidden" | "shown", "interstitial": "none" | "loaded" | "showing",
    //  "rewarded": the same}, for the state file.
    static nlohmann::ordered_json Describe();

  protected:
    void Start() override;
    void Frame() override;
    void OnDestroyed() override;

  private:
    enum Kind { kRewarded, kInterstitial, kBanner, kKinds };

    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void RequestBanner();
    void LoadRewardBasedVideo();
    // Tries `kind` again after the growing delay.
    void RetryLater(Kind kind);
    void Loaded(Kind kind) { failures[kind] = 0; }

    std::optional<platform::AdRequest> request;
    std::string appId;
    std::string adRewardedUnitId;
    std::string adInterstitialUnitId;
    std::string adBannerUnitId;
    // Failed loads in a row, and the game time of the next try, of each kind.
    std::array<int, kKinds> failures{};
    std::array<std::optional<double>, kKinds> retryAt{};
};

}  // namespace trio
