/*
 * Starts adverts for a scene: the layer first, then the shared rewarded video reset.
 */
#include "platform/sdk/mobile_ads.h"

#include "platform/sdk/ad_layer.h"
#include "platform/sdk/reward_based_video_ad.h"

namespace platform {

void MobileAds::Initialize(Scene& scene, const std::string&) {
    AdLayer::Of(scene);
    RewardBasedVideoAd::Instance().Reset();
}

}  // namespace platform
