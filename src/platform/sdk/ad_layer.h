#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/sdk/ad_campaign.h"

namespace platform {

class BannerStrip;
class InterstitialCard;
class RewardedCard;
class Scene;

// The advert layer of the scene: a canvas over every screen, on a sorting layer of its own
// (kSortingLayer), that holds the three views, and the house network's loads in flight. A load
// is answered kLoadDelaySeconds of game time after its request (so that runs repeat), in the
// layer's frame step, on the main thread: with a campaign, chosen in turn, when the fill rate's
// draw succeeds; the campaign's picture starts decoding on a worker thread as soon as the load
// is requested.
class AdLayer : public Behaviour {
  public:
    static constexpr const char* kName = "Adverts";
    static constexpr const char* kSortingLayer = "Adverts";

    // The message of a load the network did not fill, and of one while adverts are off.
    static constexpr const char* kNoFill = "No fill";
    static constexpr const char* kSwitchedOff = "Adverts are switched off";

    // The layer of the scene, made on the first call.
    static AdLayer& Of(Scene& scene);
    // The layer of the running scene; null when there is none.
    static AdLayer* Current();

    // Answers a load for `owner` in a later frame: `campaign` on success, else null and why.
    // The campaign's picture decodes meanwhile unless `pictureAhead` is off (for a view that
    // draws it at a size of its own).
    using LoadDone = std::function<void(const AdCampaign* campaign, const std::string& error)>;
    void Load(const void* owner, LoadDone done, bool pictureAhead = true);
    // Forgets the loads of `owner`, which is going away.
    void CancelLoads(const void* owner);

    // Leads to the promoted game (AdNetwork::host) at the end of this frame, once the screens
    // have answered the advert's own events.
    void Promote(std::string game) { promoted_ = std::move(game); }

    BannerStrip& banner() const { return *banner_; }
    InterstitialCard& interstitial() const { return *interstitial_; }
    RewardedCard& rewarded() const { return *rewarded_; }

  protected:
    void Frame() override;
    void LateFrame() override;
    void OnDestroyed() override;

  private:
    struct PendingLoad {
        const void* owner;
        double due;
        // The campaign drawn for it, or none when the load fails.
        std::optional<std::size_t> campaign;
        LoadDone done;
    };

    static inline AdLayer* current_ = nullptr;

    BannerStrip* banner_ = nullptr;
    InterstitialCard* interstitial_ = nullptr;
    RewardedCard* rewarded_ = nullptr;
    std::vector<PendingLoad> pending_;
    std::optional<std::string> promoted_;
    std::size_t nextCampaign_ = 0;
    // The fill draws have a generator of their own, so that adverts never change the game's
    // random draws.
    std::mt19937 fill_{20261231u};
};

}  // namespace platform
