#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/leaderboard_options.h"

namespace app {

// What the command line asks of a run (see README: Options).
struct Options {
    bool headless = false;
    bool help = false;
    int width = 1080;
    int height = 1920;
    float dpi = 441;
    std::optional<std::string> language;
    std::optional<std::filesystem::path> resources;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> state;
    LeaderboardOptions leaderboards;
    // The share of advert loads that succeed (0 to 1), over the configuration's; no advert ever
    // loads with noAds.
    std::optional<float> adsFill;
    bool noAds = false;
    std::optional<std::filesystem::path> record;
    // The player bot: the game it plays (see Autoplay::kGames) and how many levels.
    std::optional<std::string> autoplay;
    int levels = 10;
};

// A command line the game cannot follow; its message says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace app
