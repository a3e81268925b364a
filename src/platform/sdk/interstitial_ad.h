#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ad_campaign.h"
#include "platform/sdk/ad_events.h"
#include "platform/sdk/ad_request.h"

namespace platform {

// One full-screen advert of an ad unit: loaded, shown once (InterstitialCard), then spent; a
// new one must be loaded. Its handlers run in the advert layer's frame step.
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdHandlers handlers;

    // Asks for an advert; a load already on its way is kept. Without an advert layer
    // (MobileAds::Initialize) the load is refused in the log.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return ready_ && !showing_; }
    // Puts the loaded advert on screen: OnAdOpening at once; then OnAdClosed, or
    // OnAdLeavingApplication after its call to action. Nothing happens unless one is loaded.
    void Show();

    AdState state() const {
        return showing_ ? AdState::Showing : ready_ ? AdState::Loaded : AdState::None;
    }
    const std::string& unitId() const { return unitId_; }

  private:
    std::string unitId_;
    bool loading_ = false;
    // A loaded advert waits to be shown (it may come while the last one is still on screen).
    bool ready_ = false;
    bool showing_ = false;
    std::optional<AdCampaign> campaign_;
};

}  // namespace platform
