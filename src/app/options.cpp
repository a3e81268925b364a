/*
 * Turns the command line into an Options value, or throws UsageError at the first argument it
 * cannot accept. ParseOptions walks the arguments once, matching each against the known options
 * and pulling in a following value where one is needed. Range checks happen on the spot, while the
 * one rule between two options waits until all have been read. Options not given keep the defaults
 * of the struct, and one given twice keeps its last value.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "app/autoplay.h"

namespace app {
namespace {

// Screens larger than this are not phones or tablets, and would not fit a texture.
constexpr int kMaxScreenSide = 8192;

// Accepts the text only if from_chars consumes all of it: "12px" stops at the p and is refused, as
// are "+5", " 5" and a number too large for the type. An unsigned Number also refuses "-1".
// Floating types still let "inf" and "nan" through, so their callers check for finite values.
template <class Number>
Number ParseNumber(const std::string& option, std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        throw UsageError(option + " expects a number, not \"" + std::string(text) + "\"");
    }
    return value;
}

void ParseSize(const std::string& text, Options& options) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        throw UsageError("--size expects WIDTHxHEIGHT, such as 1080x1920");
    }
    // For "1080x1920" the x is at 4, giving "1080" and "1920". A missing side, as in "1080x",
    // leaves an empty text, and a second x, as in "1x2x3", stays in the height; ParseNumber
    // refuses both.
    const int width = ParseNumber<int>("--size", std::string_view(text).substr(0, x));
    const int height = ParseNumber<int>("--size", std::string_view(text).substr(x + 1));
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) {
        throw UsageError("--size expects sides from 1 to " + std::to_string(kMaxScreenSide));
    }
    options.width = width;
    options.height = height;
}

void ParseAutoplay(const std::string& game, Options& options) {
    const auto& games = Autoplay::kGames;
    // The word for all games is compared separately because it is not taken from the list of
    // single games.
    if (game != Autoplay::kAllGames &&
        std::find(std::begin(games), std::end(games), game) == std::end(games)) {
        throw UsageError("--autoplay expects sudoku, pairs, survival or all");
    }
    options.autoplay = game;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i on to the value, so the loop's own increment then skips past it. It must be
        // called at most once per option, and only in branches that need a value. Whatever follows
        // is taken, even if it looks like an option: "--lang --headless" sets the language to
        // "--headless".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw UsageError(option + " expects a value");
            }
            return arguments[++i];
        };
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after a request for help, so a faulty argument later on still throws
            // and the caller prints the error instead.
            options.help = true;
        } else if (option == "--size") {
            ParseSize(value(), options);
        } else if (option == "--dpi") {
            const float dpi = ParseNumber<float>(option, value());
            // NaN compares false with everything, so the test against 0 alone would let it pass.
            if (!std::isfinite(dpi) || dpi <= 0) {
                throw UsageError("--dpi expects a density above 0");
            }
            options.dpi = dpi;
        } else if (option == "--lang") {
            options.language = value();
            if (options.language->empty()) {
                throw UsageError("--lang expects a language code such as en or ru");
            }
        } else if (option == "--resources") {
            options.resources = value();
            // With an error_code these queries return false instead of throwing filesystem_error,
            // which main does not catch. A path that cannot be examined is therefore reported as a
            // UsageError like other bad values.
            std::error_code error;
            if (!std::filesystem::is_directory(*options.resources, error)) {
                throw UsageError("--resources expects the folder of the game's resources; " +
                                 options.resources->string() +
                                 (std::filesystem::exists(*options.resources, error)
                                      ? " is not a folder"
                                      : " does not exist"));
            }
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
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--state") {
            // The value is fetched only once the option is recognised, so an unknown option at the
            // end is reported as unknown, not as lacking a value.
            options.state = value();
        } else if (IsLeaderboardOption(option)) {
            ParseLeaderboardOption(option, value(), options.leaderboards);
        } else if (option == "--ads-fill") {
            const float fill = ParseNumber<float>(option, value());
            // Both ends are allowed: 0 and 1 pass, 1.5 does not.
            if (!std::isfinite(fill) || fill < 0 || fill > 1) {
                throw UsageError("--ads-fill expects a share from 0 to 1");
            }
            options.adsFill = fill;
        } else if (option == "--no-ads") {
            options.noAds = true;
        } else if (option == "--record") {
            options.record = value();
        } else if (option == "--autoplay") {
            ParseAutoplay(value(), options);
        } else if (option == "--levels") {
            options.levels = ParseNumber<int>(option, value());
            if (options.levels < 1) {
                throw UsageError("--levels expects a number of levels of at least 1");
            }
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (options.autoplay && options.script) {
        throw UsageError("--autoplay and --script both play the game: choose one");
    }
    return options;
}

// The defaults named here are plain text that repeats the initial values in Options, such as
// 1080x1920, 441 and 10, so a change to one needs a change to the other. The leaderboard lines
// come from kLeaderboardUsage, kept beside the options they describe.
std::string UsageText() {
    return "usage: emoji-trio [options]\n"
           "  --headless            render offscreen, without a window\n"
           "  --size WxH            the screen in pixels (default 1080x1920)\n"
           "  --dpi N               the screen's density (default 441)\n"
           "  --lang CODE           the system language (default: the system's own)\n"
           "  --resources DIR       where the resources are (default: beside the program)\n"
           "  --data-dir DIR        where progress is kept\n"
           "                        (default: $XDG_DATA_HOME/emoji-trio or "
           "~/.local/share/emoji-trio)\n"
           "  --seed N              repeat the same random draws\n"
           "  --seconds S           headless: stop after S seconds of game time\n"
           "  --script FILE         play the scripted input of FILE\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --state FILE          write what the run shows and keeps as JSON at exit\n"
           "  --ads-fill F          the share of advert loads that succeed, 0 to 1\n"
           "                        (default: the configuration's)\n"
           "  --no-ads              no advert ever loads\n"
           "  --record FILE         write the run's frames to FILE as an animated PNG\n"
           "  --autoplay GAME       a bot plays GAME (sudoku, pairs, survival or all) from the\n"
           "                        lobby, then the game exits\n"
           "  --levels N            the levels the bot plays, shared out by all (default 10)\n" +
           std::string(kLeaderboardUsage) + "  --help                show this text\n";
}

}  // namespace app
