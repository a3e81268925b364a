// Feeds arbitrary bytes to the reader of the advert network's configuration, as a broken or
// hostile resource file would: it gives usable settings (or adverts off), never throws or crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sdk/ad_campaign.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    const platform::AdNetworkSettings settings = platform::ReadAdNetworkSettings(
        std::string_view(reinterpret_cast<const char*>(data), size));
    for (const platform::AdCampaign& campaign : settings.campaigns) {
        (void)campaign.TextsIn("ru");
    }
    (void)settings.WordOf("ru", "rewardIn");
    (void)settings.LookOf("panel");
    return 0;
}
