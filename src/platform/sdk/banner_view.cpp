/*
 * Keeps one banner's campaign and hidden flag, and brings the advert layer's shared strip in line
 * with them. Loading, Show and Hide each change that state and then call Apply, which either
 * switches the strip off or presents the campaign on it. The strip's action refers back to this
 * object, so the destructor has to detach it.
 */
#include "platform/sdk/banner_view.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/ad_layer.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_steps.h"
#include "platform/sdk/ad_views.h"

namespace platform {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition)
    : unitId_(std::move(unitId)), size_(size) {}

BannerView::~BannerView() {
    // The layer may already be gone. While it lives, both the pending load and the strip's action
    // hold `this`, so both are dropped here.
    if (AdLayer* layer = AdLayer::Current()) {
        layer->CancelLoads(this);
        layer->banner().Forget();
        layer->banner().gameObject().SetActive(false);
    }
}

// At 320 dpi the scale is 2, so 320 × 50 units become 640 × 100 pixels; a screen 600 wide cuts the
// width to 600 and leaves the height at 100.
Vec2 BannerView::PixelSize(AdSize size, float dpi, int screenWidth) {
    const float scale = UsableDensity(dpi) / kUnitsPerInch;
    return {std::min(static_cast<float>(screenWidth), size.width * scale), size.height * scale};
}

void BannerView::LoadAd(const AdRequest&) {
    // The strip shrinks the picture to its own size when the campaign comes.
    LoadAdvert(
        this, "A banner", loading_, handlers,
        [this](const AdCampaign& campaign) {
            campaign_ = campaign;
            // A banner that loads comes on screen, until told otherwise.
            hidden_ = false;
            Apply();
        },
        false);
}

void BannerView::Show() {
    hidden_ = false;
    Apply();
}

void BannerView::Hide() {
    hidden_ = true;
    Apply();
}

// Without a layer the state is still kept, and takes effect at the next Apply that finds one.
void BannerView::Apply() {
    AdLayer* layer = AdLayer::Current();
    if (!layer) {
        return;
    }
    BannerStrip& strip = layer->banner();
    if (!IsShown()) {
        strip.gameObject().SetActive(false);
        return;
    }
    // IsShown implies a loaded campaign, so the optional holds a value here.
    const AdCampaign& shown = AdNetwork::Promoting(*campaign_);
    const std::string game = shown.game;
    strip.Present(shown, PixelSize(size_, Screen::dpi(), Screen::width()),
                  {.closed = {},
                   .action =
                       [this, game] {
                           if (handlers.OnAdOpening) {
                               handlers.OnAdOpening();
                           }
                           if (handlers.OnAdLeavingApplication) {
                               handlers.OnAdLeavingApplication();
                           }
                           // Looked up anew at the tap, after the handlers have run, rather than
                           // kept from when the strip was presented.
                           if (AdLayer* current = AdLayer::Current()) {
                               current->Promote(game);
                           }
                       },
                   .rewarded = {}});
    strip.gameObject().SetActive(true);
}

}  // namespace platform
