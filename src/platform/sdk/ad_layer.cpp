/*
 * Builds the scene's advert canvas with its three views and runs the queue of simulated loads.
 * Load settles the outcome at once, drawing for a fill and picking a campaign, but only queues it;
 * Frame delivers the answer through the callback when its game time comes. A promotion waits in
 * the same way, from Promote until LateFrame hands it to the host. Of must have built the layer
 * before Current can return it.
 */
#include "platform/sdk/ad_layer.h"

#include <algorithm>
#include <utility>

#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_views.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {

GameObject& ViewObject(GameObject& layer, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot) {
    GameObject& object = layer.scene().CreateObject(name, &layer);
    RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta({0, 0});
    // Views start inactive, so creating the layer shows no advert.
    object.SetActive(false);
    return object;
}

}  // namespace

AdLayer& AdLayer::Of(Scene& scene) {
    if (GameObject* found = scene.Find(std::string("/") + kName)) {
        if (AdLayer* layer = found->GetBehaviour<AdLayer>()) {
            return *layer;
        }
    }
    Canvas& canvas = CreateScreenCanvas(
        scene, kName, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    const auto& layers = SortingLayers::Names();
    const bool known = std::find(layers.begin(), layers.end(), kSortingLayer) != layers.end();
    // The layer's own sorting layer is used when it is listed or when no layers are listed at all;
    // otherwise the last listed one stands in.
    canvas.sortingLayerName = known || layers.empty() ? kSortingLayer : layers.back();
    canvas.hitTesting = true;
    GameObject& root = canvas.gameObject();
    // Later children draw over earlier ones: the full-screen adverts cover the banner.
    auto& banner = ViewObject(root, BannerStrip::kName, {0.5f, 0}, {0.5f, 0}, {0.5f, 0})
                       .AddBehaviour<BannerStrip>();
    auto& interstitial = ViewObject(root, InterstitialCard::kName, {0, 0}, {1, 1}, {0.5f, 0.5f})
                             .AddBehaviour<InterstitialCard>();
    auto& rewarded = ViewObject(root, RewardedCard::kName, {0, 0}, {1, 1}, {0.5f, 0.5f})
                         .AddBehaviour<RewardedCard>();
    AdLayer& layer = root.AddBehaviour<AdLayer>();
    layer.banner_ = &banner;
    layer.interstitial_ = &interstitial;
    layer.rewarded_ = &rewarded;
    current_ = &layer;
    return layer;
}

AdLayer* AdLayer::Current() {
    return current_;
}

void AdLayer::Load(const void* owner, LoadDone done, bool pictureAhead) {
    const AdNetworkSettings& settings = AdNetwork::settings();
    PendingLoad load{owner, Time::time() + settings.loadDelaySeconds, std::nullopt,
                     std::move(done)};
    if (settings.enabled && !settings.campaigns.empty()) {
        // A rate of 1 or more and a rate of 0 are settled without a draw, so they leave the
        // generator's sequence untouched.
        const bool filled = settings.fillRate >= 1 ||
                            (settings.fillRate > 0 && std::uniform_real_distribution<float>(
                                                          0, 1)(fill_) < settings.fillRate);
        if (filled) {
            // The counter moves only on filled loads: with three campaigns, successive fills get
            // 0, 1, 2, then 0 again, whatever failures lie between.
            const std::size_t index = nextCampaign_++ % settings.campaigns.size();
            // An index is stored rather than a pointer, because the settings may be replaced
            // before the load is due; Frame checks it against the list of that moment.
            load.campaign = index;
            if (auto picture =
                    pictureAhead ? AdNetwork::Picture(settings.campaigns[index].picture) : nullptr;
                picture && picture->texture) {
                picture->texture->Prefetch();
            }
        }
    }
    pending_.push_back(std::move(load));
}

void AdLayer::CancelLoads(const void* owner) {
    std::erase_if(pending_, [owner](const PendingLoad& load) { return load.owner == owner; });
}

void AdLayer::Frame() {
    const double now = Time::time();
    // An answer may ask for another load, or cancel one: take the due ones out first.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance keeps rounding in the time sum from pushing an answer one frame
        // later.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    const AdNetworkSettings& settings = AdNetwork::settings();
    for (PendingLoad& load : due) {
        if (load.campaign && *load.campaign < settings.campaigns.size()) {
            load.done(&settings.campaigns[*load.campaign], {});
        } else {
            // A load that drew no campaign, or whose index no longer fits the list, fails with a
            // message chosen by the settings as they are now, not as they were at the request.
            load.done(nullptr, settings.enabled ? kNoFill : kSwitchedOff);
        }
    }
}

void AdLayer::LateFrame() {
    if (!promoted_) {
        return;
    }
    // The request is cleared before the host is called, so a promotion made during that call is
    // kept for a later LateFrame instead of being wiped.
    const std::string game = *std::exchange(promoted_, std::nullopt);
    if (const auto& open = AdNetwork::host().openPromoted) {
        open(game);
    }
}

void AdLayer::OnDestroyed() {
    // A newer layer may already have taken the pointer, and destroying an older one must not clear
    // it.
    if (current_ == this) {
        current_ = nullptr;
    }
    pending_.clear();
}

}  // namespace platform
