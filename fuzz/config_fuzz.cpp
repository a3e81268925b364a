// Feeds arbitrary bytes to the configuration loader, as a broken or hostile resource file would:
// loading and the getters may throw DataError, never crash, leak or misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/helper.h"
#include "platform/resources/data_error.h"
#include "platform/scene/log.h"
#include "quiet_log.h"

namespace {

template <class Call>
void Try(Call call) {
    try {
        call();
    } catch (const platform::DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    using trio::Helper;
    Try([&] { Helper::LoadConfig(std::string_view(reinterpret_cast<const char*>(data), size)); });
    // Whatever was read before a fault is what the games play with.
    for (const int level : {0, 1, 2, 3, 35}) {
        Try([&] { Helper::GetSudokuLevelConfig(level); });
        Try([&] { Helper::GetSparaLevelConfig(level); });
        Try([&] { Helper::GetSurvivLevelConfig(level); });
    }
    Try(Helper::GetSurvivStartedSecondsFromConfig);
    Try(Helper::GetSurvivMinSecondsFromConfig);
    Try(Helper::GetSurvivStartedRowSpeedFromConfig);
    Try(Helper::GetSparaStartedSecondsFromConfig);
    Try(Helper::GetSudokuStartedSecondsFromConfig);
    return 0;
}
