/*
 * Holds one advert from load to showing: LoadAd stores the campaign that arrives and marks it
 * ready, and Show uses that up and hands the campaign to the layer's interstitial view.
 */
#include "platform/sdk/interstitial_ad.h"

#include "platform/sdk/ad_layer.h"
#include "platform/sdk/ad_steps.h"
#include "platform/sdk/ad_views.h"

namespace platform {

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

InterstitialAd::~InterstitialAd() {
    if (AdLayer* layer = AdLayer::Current()) {
        // The load callback captures this object, so a pending load must not outlive it.
        layer->CancelLoads(this);
        if (showing_) {
            layer->interstitial().Forget();
        }
    }
}

void InterstitialAd::LoadAd(const AdRequest&) {
    LoadAdvert(this, "An interstitial", loading_, handlers, [this](const AdCampaign& campaign) {
        campaign_ = campaign;
        ready_ = true;
    });
}

void InterstitialAd::Show() {
    AdLayer* layer = AdLayer::Current();
    if (!IsLoaded() || !campaign_ || !layer) {
        return;
    }
    // One load gives one showing.
    ready_ = false;
    showing_ = true;
    layer->interstitial().Present(*campaign_, FullScreenEvents(showing_, handlers, *campaign_));
    if (handlers.OnAdOpening) {
        handlers.OnAdOpening();
    }
}

}  // namespace platform
