// Feeds arbitrary bytes to the sprite container reader, as a broken or hostile resource file
// would: it may throw ResourceError, never crash, leak or misbehave.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "forms/ozpng_reader.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "quiet_log.h"

namespace {

void Read(const std::string& bytes, bool withImage) {
    std::istringstream in(bytes);
    try {
        if (withImage) {
            trio::OZPNGReader::ReadOZPNG(in, "fuzz");
        } else {
            trio::OZPNGReader::ReadSelections(in, "fuzz");
        }
    } catch (const platform::ResourceError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Read(bytes, false);
    Read(bytes, true);
    return 0;
}
