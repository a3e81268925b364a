#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/player_profile.h"

namespace platform {

// One row of a leaderboard as the view shows it.
struct LeaderboardEntry {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t value = 0;
    // The row of the player signed in here.
    bool isPlayer = false;

    bool operator==(const LeaderboardEntry&) const = default;
};

// What the leaderboard view shows: the best rows, and the player's own row when it is not
// among them.
struct LeaderboardPage {
    std::string board;
    std::vector<LeaderboardEntry> top{};
    std::optional<LeaderboardEntry> player{};
};

// A leaderboard service could not be reached, or refused; the message says which and why (and
// never holds a token).
class LeaderboardError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the games-services layer keeps its leaderboards. Every call blocks and runs on the
// layer's worker thread, one at a time; failures are LeaderboardError.
class LeaderboardBackend {
  public:
    virtual ~LeaderboardBackend() = default;

    // "embedded" or "remote", for the state file.
    virtual std::string Kind() const = 0;
    // Signs the profile's player in, making it an account on first use; the profile is saved
    // when it changed.
    virtual void SignIn() = 0;
    // The player's score on `board`; none when the player has none there yet.
    virtual std::optional<std::int64_t> PlayerScore(const std::string& board) = 0;
    virtual void Report(const std::string& board, std::int64_t value) = 0;
    virtual LeaderboardPage Page(const std::string& board, int rows) = 0;
};

}  // namespace platform
