#pragma once

#include <cstdint>
#include <memory>

#include "core/advert.h"

namespace trio {

// The adverts the game shows and what the player did with them, shared by the whole game. Until
// an advert layer loads real adverts, all three are NoAdvert: never loaded.
class GoogleAds {
  public:
    GoogleAds() = delete;

    // The banner along the bottom of the screen, the full-screen advert after won levels and the
    // video that pays for a free replay of a failed level.
    static std::unique_ptr<Advert> bannerView;
    static std::unique_ptr<Advert> interstitial;
    static std::unique_ptr<Advert> rewardBasedVideoAd;

    // Won levels since the last interstitial, over all three games; wraps from 255 to 0.
    static std::uint8_t InterstitialCount;
    // The rewarded video earned its reward; it was closed, or the player left the game from it.
    static bool Rewarded;
    static bool RewardedVideoClosed;
};

}  // namespace trio
