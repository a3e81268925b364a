/*
 * Turns the advert configuration's JSON into AdNetworkSettings and answers lookups in the result.
 * LoadAdNetworkSettings fetches the text and ReadAdNetworkSettings walks it member by member,
 * through small readers that swap a missing or mistyped value for a default. Defects are mostly
 * dealt with where they are found, so one bad campaign does not cost the others. Adverts end up
 * disabled when the text cannot be loaded, is not a JSON object, says so itself or leaves no
 * usable campaign.
 */
#include "platform/sdk/ad_campaign.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

constexpr const char* kResource = "Configs/adverts";
// Past a minute a load is as good as lost.
constexpr float kMaxLoadDelaySeconds = 60;

using Json = nlohmann::json;

// A missing member and one that is not a string both come back empty, so callers need to test only
// for empty.
std::string TextOf(const Json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void Refuse(const std::string& where, const std::string& why) {
    Log::Warning(std::string(kResource) + ": " + where + " " + why);
}

// A missing member takes the fallback silently, while a wrong type takes it with a warning. A
// finite number outside min to max is moved to the nearer bound: a fillRate of 1.5 becomes 1 and
// is logged.
float NumberIn(const Json& root, const char* member, float fallback, float min, float max) {
    const auto found = root.find(member);
    if (found == root.end()) {
        return fallback;
    }
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        Refuse(member, "is not a number; " + std::to_string(fallback) + " is used");
        return fallback;
    }
    const float value = found->get<float>();
    const float usable = std::clamp(value, min, max);
    if (usable != value) {
        Refuse(member, "is out of range; " + std::to_string(usable) + " is used");
    }
    return usable;
}

AdPicture PictureOf(const Json& entry) {
    AdPicture picture;
    if (entry.is_object()) {
        picture.container = TextOf(entry, "container");
        const auto number = entry.find("number");
        if (number != entry.end() && number->is_number_integer()) {
            // Any negative number collapses to -1, the value for no picture, so -7 and a missing
            // number read the same.
            picture.number = std::max(-1, number->get<int>());
        }
    }
    return picture;
}

// Gives nothing when the entry cannot be shown, and the caller then skips it. The index is used
// only in the warning, counted from 0 as in the JSON array, so the second entry is reported as
// campaigns[1].
std::optional<AdCampaign> CampaignOf(const Json& entry, std::size_t index) {
    const std::string where = "campaigns[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        Refuse(where, "is not an object; it is left out");
        return std::nullopt;
    }
    AdCampaign campaign;
    campaign.name = TextOf(entry, "name");
    campaign.game = TextOf(entry, "game");
    if (const auto picture = entry.find("picture"); picture != entry.end()) {
        campaign.picture = PictureOf(*picture);
    }
    if (const auto texts = entry.find("texts"); texts != entry.end() && texts->is_object()) {
        // nlohmann::json walks an object's members sorted by key, so texts holds "de" before "ru"
        // however the configuration orders them. TextsIn relies on this order for its last
        // fallback. A language whose value is not an object is passed over.
        for (const auto& [language, words] : texts->items()) {
            if (words.is_object()) {
                campaign.texts.emplace_back(language,
                                            AdTexts{TextOf(words, "title"), TextOf(words, "body"),
                                                    TextOf(words, "action")});
            }
        }
    }
    // The name may be missing, and so may single words within a language; one language entry is
    // enough to pass.
    if (campaign.game.empty() || campaign.picture.container.empty() ||
        campaign.picture.number < 0 || campaign.texts.empty()) {
        Refuse(where, "needs a game, a picture and its words; it is left out");
        return std::nullopt;
    }
    return campaign;
}

}  // namespace

const AdTexts& AdCampaign::TextsIn(std::string_view language) const {
    // Static because the function returns a reference: a campaign without texts still needs an
    // object that outlives the call.
    static const AdTexts none;
    for (std::string_view wanted : {language, std::string_view("en")}) {
        for (const auto& [code, words] : texts) {
            if (code == wanted) {
                return words;
            }
        }
    }
    return texts.empty() ? none : texts.front().second;
}

AdPicture AdNetworkSettings::LookOf(std::string_view name) const {
    for (const auto& [key, picture] : look) {
        if (key == name) {
            return picture;
        }
    }
    return {};
}

std::string AdNetworkSettings::WordOf(std::string_view language, std::string_view key) const {
    // The wanted language is searched through completely before English is tried, so an English
    // entry stored earlier cannot win over a match in the player's language.
    for (std::string_view wanted : {language, std::string_view("en")}) {
        for (const auto& [code, entries] : words) {
            for (const auto& [name, word] : entries) {
                if (code == wanted && name == key) {
                    return word;
                }
            }
        }
    }
    return {};
}

AdNetworkSettings ReadAdNetworkSettings(std::string_view json) {
    AdNetworkSettings settings;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object either, so the check below covers both cases.
    const Json root = Json::parse(json, nullptr, false);
    if (!root.is_object()) {
        Log::Error(std::string(kResource) + " is not a JSON object; adverts are off");
        settings.enabled = false;
        return settings;
    }
    if (const auto enabled = root.find("enabled"); enabled != root.end()) {
        if (enabled->is_boolean()) {
            settings.enabled = enabled->get<bool>();
        } else {
            Refuse("enabled", "is not true or false; adverts stay on");
        }
    }
    // The default already held in settings serves as the fallback, so the defaults are written
    // only in the struct.
    settings.fillRate = NumberIn(root, "fillRate", settings.fillRate, 0, 1);
    settings.loadDelaySeconds =
        NumberIn(root, "loadDelaySeconds", settings.loadDelaySeconds, 0, kMaxLoadDelaySeconds);
    if (const auto account = root.find("account"); account != root.end() && account->is_object()) {
        settings.account = {TextOf(*account, "appId"), TextOf(*account, "rewardedUnitId"),
                            TextOf(*account, "interstitialUnitId"),
                            TextOf(*account, "bannerUnitId")};
    }
    if (const auto campaigns = root.find("campaigns");
        campaigns != root.end() && campaigns->is_array()) {
        for (std::size_t i = 0; i < campaigns->size(); ++i) {
            if (auto campaign = CampaignOf((*campaigns)[i], i)) {
                settings.campaigns.push_back(std::move(*campaign));
            }
        }
    }
    if (const auto look = root.find("look"); look != root.end() && look->is_object()) {
        for (const auto& [name, picture] : look->items()) {
            settings.look.emplace_back(name, PictureOf(picture));
        }
    }
    if (const auto words = root.find("words"); words != root.end() && words->is_object()) {
        for (const auto& [language, entries] : words->items()) {
            std::vector<std::pair<std::string, std::string>> kept;
            if (entries.is_object()) {
                for (const auto& [key, word] : entries.items()) {
                    if (word.is_string()) {
                        kept.emplace_back(key, word.get<std::string>());
                    }
                }
            }
            // A language whose value is not an object is kept with an empty list; WordOf finds
            // nothing in it and goes on to English.
            settings.words.emplace_back(language, std::move(kept));
        }
    }
    // Has to follow the campaign loop, since entries may have been refused there. Settings already
    // switched off are not reported again.
    if (settings.enabled && settings.campaigns.empty()) {
        Log::Error(std::string(kResource) + " has no usable campaign; adverts are off");
        settings.enabled = false;
    }
    return settings;
}

AdNetworkSettings LoadAdNetworkSettings() {
    try {
        return ReadAdNetworkSettings(Resources::LoadText(kResource, {".json"}));
    } catch (const ResourceError& error) {
        Log::Error(std::string("Cannot read ") + kResource + " (" + error.what() +
                   "); adverts are off");
        AdNetworkSettings off;
        off.enabled = false;
        return off;
    }
}

}  // namespace platform
