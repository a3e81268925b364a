#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class Number>
Number ParseNumber(const std::string& option, const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        throw UsageError(option + " expects a number, not \"" + text + "\"");
    }
    return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError(option + " expects a value");
            }
            return arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--resources") {
            options.resources = value();
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(option, value());
        } else if (option == "--seconds") {
            const double seconds = ParseNumber<double>(option, value());
            if (!std::isfinite(seconds) || seconds < 0) {
                throw UsageError("--seconds expects a number of seconds of at least 0");
            }
            options.seconds = seconds;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    return options;
}

std::string UsageText() {
    return "usage: emoji-trio [options]\n"
           "  --headless        run offscreen, without a window\n"
           "  --resources DIR   where the game's resources are (default: beside the program)\n"
           "  --data-dir DIR    where progress is kept (default: ~/.local/share/emoji-trio)\n"
           "  --seed N          repeat the same random draws\n"
           "  --seconds S       headless: stop after S seconds of game time\n"
           "  --help            show this text\n";
}

}  // namespace app
