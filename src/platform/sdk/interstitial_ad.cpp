#include "platform/sdk/interstitial_ad.h"

#include "platform/scene/log.h"
#include "platform/sdk/ad_layer.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_views.h"

namespace platform {

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

InterstitialAd::~InterstitialAd() {
    if (AdLayer* layer = AdLayer::Current()) {
        layer->CancelLoads(this);
        if (showing_) {
            layer->interstitial().Forget();
        }
    }
}

void InterstitialAd::LoadAd(const AdRequest&) {
    AdLayer* layer = AdLayer::Current();
    if (!layer) {
        Log::Error("An interstitial was asked for before the advert layer started");
        return;
    }
    if (loading_) {
        return;
    }
    loading_ = true;
    layer->Load(this, [this](const AdCampaign* campaign, const std::string& error) {
        loading_ = false;
        if (!campaign) {
            if (handlers.OnAdFailedToLoad) {
                handlers.OnAdFailedToLoad(error);
            }
            return;
        }
        campaign_ = *campaign;
        ready_ = true;
        if (handlers.OnAdLoaded) {
            handlers.OnAdLoaded();
        }
    });
}

void InterstitialAd::Show() {
    AdLayer* layer = AdLayer::Current();
    if (!IsLoaded() || !campaign_ || !layer) {
        return;
    }
    ready_ = false;
    showing_ = true;
    const AdCampaign& shown = AdNetwork::Promoting(*campaign_);
    const std::string game = shown.game;
    layer->interstitial().Present(*campaign_, {.closed =
                                                   [this] {
                                                       showing_ = false;
                                                       if (handlers.OnAdClosed) {
                                                           handlers.OnAdClosed();
                                                       }
                                                   },
                                               .action =
                                                   [this, game] {
                                                       showing_ = false;
                                                       if (handlers.OnAdLeavingApplication) {
                                                           handlers.OnAdLeavingApplication();
                                                       }
                                                       if (AdLayer* current = AdLayer::Current()) {
                                                           current->Promote(game);
                                                       }
                                                   },
                                               .rewarded = {}});
    if (handlers.OnAdOpening) {
        handlers.OnAdOpening();
    }
}

}  // namespace platform
