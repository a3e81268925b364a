/*
 * Keeps the advert settings, the command line's overrides and the game's host callbacks in one
 * process-wide context. Configure and Use both replace the settings and then lay the overrides on
 * top, so an override holds whether it came before or after them. Views reach the game through the
 * host, whose callbacks may be unset.
 */
#include "platform/sdk/ad_network.h"

#include "platform/scene/log.h"

namespace platform {
namespace {

struct Context {
    AdNetworkSettings settings;
    std::optional<float> fillRate;
    bool switchedOff = false;
    AdHost host;
    bool configured = false;
};

Context& context() {
    static Context context;
    return context;
}

// Overrides live in fields of their own because a new configuration overwrites settings entirely;
// each replacement must be followed by this call or they would be lost.
void ApplyOverrides() {
    Context& c = context();
    if (c.fillRate) {
        c.settings.fillRate = *c.fillRate;
    }
    if (c.switchedOff) {
        c.settings.enabled = false;
    }
}

}  // namespace

void AdNetwork::Configure() {
    context().settings = LoadAdNetworkSettings();
    context().configured = true;
    ApplyOverrides();
}

void AdNetwork::Use(AdNetworkSettings settings) {
    context().settings = std::move(settings);
    context().configured = true;
    ApplyOverrides();
}

const AdNetworkSettings& AdNetwork::settings() {
    return context().settings;
}

bool AdNetwork::configured() {
    return context().configured;
}

void AdNetwork::OverrideFillRate(float fillRate) {
    context().fillRate = fillRate;
    ApplyOverrides();
}

void AdNetwork::SwitchOff() {
    context().switchedOff = true;
    ApplyOverrides();
}

void AdNetwork::Reset() {
    // The host is moved out first, since assigning a fresh Context would drop its callbacks.
    AdHost host = std::move(context().host);
    context() = Context();
    context().host = std::move(host);
}

void AdNetwork::SetHost(AdHost host) {
    context().host = std::move(host);
}

const AdHost& AdNetwork::host() {
    return context().host;
}

std::shared_ptr<const Sprite> AdNetwork::Picture(const AdPicture& picture) {
    const AdHost& host = context().host;
    if (!host.picture || picture.container.empty() || picture.number < 0) {
        return nullptr;
    }
    try {
        return host.picture(picture.container, picture.number);
    } catch (const std::exception& error) {
        Log::Error("An advert's picture " + picture.container + "/" +
                   std::to_string(picture.number) + " cannot be shown: " + error.what());
        return nullptr;
    }
}

// If "sudoku" is being played and the loaded campaign promotes it, the first configured campaign
// for another game is returned. The reference can point into the settings, so it must not be kept
// across Configure, Use or Reset.
const AdCampaign& AdNetwork::Promoting(const AdCampaign& loaded) {
    const AdHost& host = context().host;
    const std::string playing = host.playing ? host.playing() : std::string();
    if (playing.empty() || loaded.game != playing) {
        return loaded;
    }
    for (const AdCampaign& campaign : context().settings.campaigns) {
        if (campaign.game != playing) {
            return campaign;
        }
    }
    return loaded;
}

std::string AdNetwork::Language() {
    const AdHost& host = context().host;
    return host.language ? host.language() : "en";
}

}  // namespace platform
