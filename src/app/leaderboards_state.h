#pragma once

#include <nlohmann/json.hpp>

namespace app {

// The "leaderboards" section of the state file: whether the player is signed in, which
// leaderboards ("embedded", "remote", or null without any), and each game's score as last
// known on its leaderboard (-1 until fetched).
nlohmann::ordered_json DescribeLeaderboards();

}  // namespace app
