#pragma once

#include <optional>
#include <string>

namespace app {

// Where the leaderboards are and who plays: the embedded leaderboards of the data folder unless
// a scores server is named.
struct LeaderboardOptions {
    std::optional<std::string> scoresServer{};
    std::optional<std::string> playerName{};
};

bool IsLeaderboardOption(const std::string& option);
// Takes the value of one of the options above; throws UsageError when it cannot be used.
void ParseLeaderboardOption(const std::string& option, const std::string& value,
                            LeaderboardOptions& options);

inline constexpr const char* kLeaderboardUsage =
    "  --scores-server URL   keep the leaderboards on this scores server\n"
    "                        (default: on this computer)\n"
    "  --player-name NAME    the name on the leaderboards (default: the system account's)\n";

}  // namespace app
