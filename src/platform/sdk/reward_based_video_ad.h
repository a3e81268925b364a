#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/ad_campaign.h"
#include "platform/sdk/ad_events.h"
#include "platform/sdk/ad_request.h"

namespace platform {

// The network's one rewarded video (Instance): loaded for an ad unit, shown (RewardedCard),
// and loaded again for the next. Its handlers run in the advert layer's frame step.
class RewardBasedVideoAd {
  public:
    static RewardBasedVideoAd& Instance();

    AdHandlers handlers;
    // The video began to play, right after it opened.
    std::function<void()> OnAdStarted;
    // It was watched to its end.
    std::function<void(const Reward& reward)> OnAdRewarded;

    // Asks for a video; a load already on its way is kept. Without an advert layer
    // (MobileAds::Initialize) the load is refused in the log.
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return ready_ && !showing_; }
    // Plays the loaded video: OnAdOpening and OnAdStarted at once, OnAdRewarded at its end, and
    // OnAdClosed when the player closes it, or OnAdLeavingApplication after its call to action.
    // Nothing happens unless one is loaded.
    void Show();

    AdState state() const {
        return showing_ ? AdState::Showing : ready_ ? AdState::Loaded : AdState::None;
    }

    // Back to nothing loaded, no handler set (a new advert layer starts).
    void Reset();

  private:
    RewardBasedVideoAd() = default;

    bool loading_ = false;
    bool ready_ = false;
    bool showing_ = false;
    std::optional<AdCampaign> campaign_;
};

}  // namespace platform
