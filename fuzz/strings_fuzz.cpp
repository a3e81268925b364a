// Feeds arbitrary bytes to the string-table loader, as a broken or hostile resource file would:
// it may throw DataError, never crash, leak or misbehave, and lookups never fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/localization_manager.h"
#include "platform/resources/data_error.h"
#include "platform/scene/log.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    using trio::LocalizationManager;
    try {
        LocalizationManager::LoadLocalization(
            std::string_view(reinterpret_cast<const char*>(data), size), "Strings/en/strings");
    } catch (const platform::DataError&) {
    }
    LocalizationManager::GetString("levelComplete", "Perfect");
    LocalizationManager::GetString("", "");
    return 0;
}
