#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The words of an advert in one language.
struct AdTexts {
    std::string title;
    std::string body;
    // The label of the button that opens what the advert promotes.
    std::string action;
};

// A sprite of the game's containers, as the forms name them.
struct AdPicture {
    std::string container;
    int number = -1;
};

// One house advert: a picture of the game's own and its words, promoting one of the games.
struct AdCampaign {
    std::string name;
    // The game whose description the call to action opens ("sudoku", "spara", "surviv").
    std::string game;
    AdPicture picture;
    std::vector<std::pair<std::string, AdTexts>> texts;

    // The words in `language`, else in English, else the first given.
    const AdTexts& TextsIn(std::string_view language) const;
};

// The publisher's account with the network: the application and its three ad units.
struct AdAccount {
    std::string appId;
    std::string rewardedUnitId;
    std::string interstitialUnitId;
    std::string bannerUnitId;
};

// The house advert network as the configuration describes it.
struct AdNetworkSettings {
    AdAccount account;
    // Off for good: nothing ever loads, as on a device where every load fails.
    bool enabled = true;
    // The share of loads that succeed, 0 to 1.
    float fillRate = 1;
    // Seconds of game time from a load's request to its answer.
    float loadDelaySeconds = 1;
    std::vector<AdCampaign> campaigns;
    // The pictures the views are drawn with, by name ("panel", "plate", "button", "close",
    // "track", "fill"), so that they look like the game's own screens.
    std::vector<std::pair<std::string, AdPicture>> look;

    // The network's own words by language, then by key ("advert", "rewardIn", "rewarded").
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> words;

    // The word `key` in `language`, else in English; empty when there is none.
    std::string WordOf(std::string_view language, std::string_view key) const;
    // The picture of the look named `name`; a number of -1 when the configuration has none.
    AdPicture LookOf(std::string_view name) const;
};

// Reads "Configs/adverts". A broken resource, or a broken value in it, is logged and gives the
// nearest usable settings: a resource that cannot be read switches adverts off, a campaign
// without a picture or words is left out, a fill rate or delay out of range is clamped.
AdNetworkSettings ReadAdNetworkSettings(std::string_view json);
AdNetworkSettings LoadAdNetworkSettings();

}  // namespace platform
