// Feeds arbitrary bytes to the configuration loader, as a broken or hostile resource file would:
// loading may throw DataError, never crash, leak or misbehave, and a configuration that loads
// has every level and value a game asks for, each one the game can play with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/helper.h"
#include "platform/resources/data_error.h"
#include "platform/scene/log.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    using trio::Helper;
    try {
        Helper::LoadConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::DataError&) {
        return 0;
    }
    // Anything these throw escapes, and the fuzzer reports it.
    for (const int level : {1, 2, 3, 35, 1 << 30}) {
        if (Helper::GetSudokuLevelConfig(level).errorLimit < 1 ||
            Helper::GetSparaLevelConfig(level).errorLimit < 1 ||
            Helper::GetSurvivLevelConfig(level).thorns < 0) {
            abort();
        }
    }
    for (const auto seconds :
         {Helper::GetSurvivStartedSecondsFromConfig, Helper::GetSparaStartedSecondsFromConfig,
          Helper::GetSudokuStartedSecondsFromConfig}) {
        if (seconds() < 1) {
            abort();
        }
    }
    Helper::GetSurvivMinSecondsFromConfig();
    Helper::GetSurvivStartedRowSpeedFromConfig();
    return 0;
}
