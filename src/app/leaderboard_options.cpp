/*
 * Checks and stores the values of the two leaderboard options, which the general command line
 * parser hands over here.
 */
#include "app/leaderboard_options.h"

#include "app/options.h"
#include "scores/scores_protocol.h"

namespace app {

bool IsLeaderboardOption(const std::string& option) {
    return option == "--scores-server" || option == "--player-name";
}

void ParseLeaderboardOption(const std::string& option, const std::string& value,
                            LeaderboardOptions& options) {
    // Whatever is not --scores-server is read as a player name, so callers must ask
    // IsLeaderboardOption first, as ParseOptions does.
    if (option == "--scores-server") {
        if (!value.starts_with("http://") && !value.starts_with("https://")) {
            throw UsageError("--scores-server expects an address such as http://127.0.0.1:8765");
        }
        options.scoresServer = value;
    } else {
        const auto name = scores::PlayerNameOf(value);
        if (!name) {
            throw UsageError("--player-name expects 1 to 32 characters without control characters");
        }
        options.playerName = *name;
    }
}

}  // namespace app
