#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ad_campaign.h"

namespace platform {

struct Sprite;

// What the game lends the advert views: the player's language, its pictures, and the place a
// call to action leads to (the promoted game's description; never anything outside the game).
struct AdHost {
    std::function<std::string()> language;
    std::function<std::shared_ptr<const Sprite>(const std::string& container, int number)> picture;
    std::function<void(const std::string& game)> openPromoted;
    // The game being played now, whose own adverts would tell the player nothing; empty when none.
    std::function<std::string()> playing;
};

// The house advert network of this run: its settings, as the configuration gives them and the
// command line overrides them, and the host the views ask. One context for the whole process,
// set before the scene starts and swapped by tests through Use.
class AdNetwork {
  public:
    AdNetwork() = delete;

    // Reads "Configs/adverts", then keeps the overrides of the command line.
    static void Configure();
    // The same with settings given as they are (tests).
    static void Use(AdNetworkSettings settings);
    static const AdNetworkSettings& settings();
    // Whether Configure or Use has run since the last Reset.
    static bool configured();

    // --ads-fill and --no-ads: they hold over the configuration until Reset, which forgets the
    // settings (not the host).
    static void OverrideFillRate(float fillRate);
    static void SwitchOff();
    static void Reset();

    static void SetHost(AdHost host);
    static const AdHost& host();
    // The host's picture, or null when it has none, the name is empty or the host cannot find
    // it (logged).
    static std::shared_ptr<const Sprite> Picture(const AdPicture& picture);
    // The campaign to show for one that has loaded: itself, unless it promotes the game being
    // played and another campaign promotes a game that is not.
    static const AdCampaign& Promoting(const AdCampaign& loaded);
    // The host's language; "en" without a host.
    static std::string Language();
};

}  // namespace platform
