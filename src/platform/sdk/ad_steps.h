#pragma once

#include <functional>

#include "platform/sdk/ad_campaign.h"
#include "platform/sdk/ad_events.h"
#include "platform/sdk/ad_views.h"

namespace platform {

// The load every kind of advert makes for `owner`: refused in the log without an advert layer
// (`what` names the advert there, "A banner"), one at a time (`loading` is the advert's own
// flag), a failure told to OnAdFailedToLoad, a campaign handed to `loaded` before OnAdLoaded.
// The owner cancels its loads (AdLayer::CancelLoads) before `loading` or `handlers` go.
// `pictureAhead` as for AdLayer::Load.
void LoadAdvert(const void* owner, const char* what, bool& loading, const AdHandlers& handlers,
                std::function<void(const AdCampaign&)> loaded, bool pictureAhead = true);

// What closing a full-screen advert or following its call to action does: its showing ends
// (`showing`), the handlers are told, and the call to action leads to the promoted game.
AdViewEvents FullScreenEvents(bool& showing, const AdHandlers& handlers,
                              const AdCampaign& campaign);

}  // namespace platform
