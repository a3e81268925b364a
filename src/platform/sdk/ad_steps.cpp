/*
 * Runs the steps that adverts of different kinds share. A load passes through the guards in
 * LoadAdvert to the advert layer, whose answer comes back through one callback that clears the
 * advert's flag and tells its handlers. FullScreenEvents builds the closures a view runs later.
 * Both keep references to the caller's flag and handlers, so these must outlive them.
 */
#include "platform/sdk/ad_steps.h"

#include <string>
#include <utility>

#include "platform/scene/log.h"
#include "platform/sdk/ad_layer.h"
#include "platform/sdk/ad_network.h"

namespace platform {

void LoadAdvert(const void* owner, const char* what, bool& loading, const AdHandlers& handlers,
                std::function<void(const AdCampaign&)> loaded, bool pictureAhead) {
    AdLayer* layer = AdLayer::Current();
    if (!layer) {
        Log::Error(std::string(what) + " was asked for before the advert layer started");
        return;
    }
    if (loading) {
        return;
    }
    // Set before the call, so that an answer given within Load itself would still leave the flag
    // cleared.
    loading = true;
    layer->Load(
        owner,
        [&loading, &handlers, loaded = std::move(loaded)](const AdCampaign* campaign,
                                                          const std::string& error) {
            // Cleared before any handler runs, so a handler may ask for the next load at once.
            loading = false;
            if (!campaign) {
                if (handlers.OnAdFailedToLoad) {
                    handlers.OnAdFailedToLoad(error);
                }
                return;
            }
            loaded(*campaign);
            if (handlers.OnAdLoaded) {
                handlers.OnAdLoaded();
            }
        },
        pictureAhead);
}

AdViewEvents FullScreenEvents(bool& showing, const AdHandlers& handlers,
                              const AdCampaign& campaign) {
    // Copied into the action, which runs long after the campaign reference may have ended.
    const std::string game = AdNetwork::Promoting(campaign).game;
    return {.closed =
                [&showing, &handlers] {
                    showing = false;
                    if (handlers.OnAdClosed) {
                        handlers.OnAdClosed();
                    }
                },
            .action =
                [&showing, &handlers, game] {
                    showing = false;
                    if (handlers.OnAdLeavingApplication) {
                        handlers.OnAdLeavingApplication();
                    }
                    if (AdLayer* current = AdLayer::Current()) {
                        current->Promote(game);
                    }
                },
            .rewarded = {}};
}

}  // namespace platform
