/*
 * Keeps the single rewarded video that the game loads and shows repeatedly. LoadAd stores a
 * campaign, Show spends it on the layer's rewarded view, and Reset returns the shared object to
 * its initial state.
 */
#include "platform/sdk/reward_based_video_ad.h"

#include <utility>

#include "platform/sdk/ad_layer.h"
#include "platform/sdk/ad_steps.h"
#include "platform/sdk/ad_views.h"

namespace platform {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd instance;
    return instance;
}

void RewardBasedVideoAd::Reset() {
    if (AdLayer* layer = AdLayer::Current()) {
        // Loads and view are detached before the object is overwritten, while showing_ still tells
        // whether the view is in use.
        layer->CancelLoads(this);
        if (showing_) {
            layer->rewarded().Forget();
        }
    }
    *this = RewardBasedVideoAd();
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string&) {
    LoadAdvert(this, "A rewarded video", loading_, handlers, [this](const AdCampaign& campaign) {
        campaign_ = campaign;
        ready_ = true;
    });
}

void RewardBasedVideoAd::Show() {
    AdLayer* layer = AdLayer::Current();
    if (!IsLoaded() || !campaign_ || !layer) {
        return;
    }
    ready_ = false;
    showing_ = true;
    AdViewEvents events = FullScreenEvents(showing_, handlers, *campaign_);
    // The handler is looked up when the reward comes, so one set after Show still runs.
    events.rewarded = [this] {
        if (OnAdRewarded) {
            OnAdRewarded(Reward{});
        }
    };
    layer->rewarded().Present(*campaign_, std::move(events));
    if (handlers.OnAdOpening) {
        handlers.OnAdOpening();
    }
    if (OnAdStarted) {
        OnAdStarted();
    }
}

}  // namespace platform
