#pragma once

#include <filesystem>
#include <memory>

#include "app/leaderboard_options.h"

namespace platform {
class GamesServices;
}

namespace app {

// The games-services platform of a run: the embedded leaderboards beside the progress file
// (in memory when the progress is), or the scores server of the options; the player's profile
// in the same folder. Headless runs wait for each frame's requests, so that they repeat.
std::unique_ptr<platform::GamesServices> MakeGamesServices(const LeaderboardOptions& options,
                                                           const std::filesystem::path& progress,
                                                           bool headless);

}  // namespace app
