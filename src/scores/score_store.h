#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/sql_database.h"

namespace scores {

// A player's row on one leaderboard. The rank is 1 + the number of rows with a higher score, so
// tied scores share a rank.
struct Standing {
    std::int64_t rank = 0;
    std::int64_t player = 0;
    std::string name;
    std::int64_t score = 0;

    bool operator==(const Standing&) const = default;
};

// The players and their best score on each leaderboard, in any database of the SqlDatabase
// kind, through the same statements. Safe to share between threads: each call takes one of the
// connections it was given, and waits while all are in use.
class ScoreStore {
  public:
    // Creates the tables when they are missing. Throws SqlError when the database refuses.
    explicit ScoreStore(std::vector<std::unique_ptr<SqlDatabase>> connections);

    // A new player named `name`, known by `tokenHash` from then on; returns its id, a random
    // positive number.
    std::int64_t AddPlayer(std::string_view name, std::string_view tokenHash);
    // The player with this token hash, with the hash as stored, for a constant-time comparison.
    struct TokenOwner {
        std::int64_t player;
        std::string tokenHash;
    };
    std::optional<TokenOwner> PlayerByTokenHash(std::string_view tokenHash);
    std::optional<std::string> PlayerName(std::int64_t player);

    // Keeps `score` on the player's row of `board` when it beats the row's best (or the row is
    // new) and returns the row as it then stands.
    Standing Report(std::string_view board, std::int64_t player, std::int64_t score);
    // The best `limit` rows of `board`, best first; tied rows by player id.
    std::vector<Standing> Top(std::string_view board, std::int64_t limit);
    // The player's row of `board`; none when the player has no score there.
    std::optional<Standing> Find(std::string_view board, std::int64_t player);

  private:
    class Lease;

    std::mutex mutex_;
    std::mutex writeMutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<SqlDatabase>> idle_;
};

}  // namespace scores
