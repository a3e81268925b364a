#include "core/google_ads.h"
#include "core/helper.h"

namespace trio {
namespace {

// An interstitial comes at most once every third won level.
constexpr int kWinsPerInterstitial = 3;

}  // namespace

void Helper::InterstitialHelper() {
    ++GoogleAds::InterstitialCount;
    // Without a loaded interstitial the count goes on, so the first later win with one shows it.
    platform::InterstitialAd* interstitial = GoogleAds::interstitial.get();
    if (GoogleAds::InterstitialCount >= kWinsPerInterstitial && interstitial &&
        interstitial->IsLoaded()) {
        IsWatchingInterstitial = true;
        interstitial->Show();
        GoogleAds::InterstitialCount = 0;
    }
}

}  // namespace trio
