// Feeds arbitrary bytes to the form description parser, as a broken or hostile description would:
// reading may fail with a form or resource error naming the description, never crash, leak or
// misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/form_error.h"
#include "forms/interface_parser.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    try {
        trio::InterfaceParser parser;
        parser.Load(std::string_view(reinterpret_cast<const char*>(data), size), "Forms/fuzz");
        parser.ParseTree();
    } catch (const trio::FormError&) {
    } catch (const platform::ResourceError&) {
    }
    return 0;
}
