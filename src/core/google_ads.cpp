/*
 * Defines the advert state shared by the whole game; each pointer starts with a NoAdvert object of
 * its own instead of null.
 */
#include "core/google_ads.h"

#include "core/no_advert.h"

namespace trio {

std::unique_ptr<Advert> GoogleAds::bannerView = std::make_unique<NoAdvert>();
std::unique_ptr<Advert> GoogleAds::interstitial = std::make_unique<NoAdvert>();
std::unique_ptr<Advert> GoogleAds::rewardBasedVideoAd = std::make_unique<NoAdvert>();

std::uint8_t GoogleAds::InterstitialCount = 0;
bool GoogleAds::Rewarded = false;
bool GoogleAds::RewardedVideoClosed = false;

}  // namespace trio
