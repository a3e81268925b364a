/*
 * Serves leaderboards straight from a local SQLite store, with no server between. SignIn comes
 * first: it settles which player id the later calls read and write under, reusing the profile's
 * account or adding a new one. Each call reaches the database through Store, and storage errors
 * leave as LeaderboardError, so callers need not know SqlError.
 */
#include "platform/sdk/embedded_leaderboards.h"

#include <charconv>

#include "scores/scores_protocol.h"
#include "scores/sqlite_store.h"
#include "scores/token.h"

namespace platform {
namespace {

// The whole text must be a number that fits: "42" gives 42, while "", "42x" and a number too large
// for 64 bits give nothing.
std::optional<std::int64_t> IdOf(const std::string& text) {
    std::int64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

EmbeddedLeaderboards::EmbeddedLeaderboards(std::string store,
                                           std::optional<std::filesystem::path> profileFolder,
                                           PlayerProfile profile)
    : location_(std::move(store)),
      profileFolder_(std::move(profileFolder)),
      profile_(std::move(profile)) {}

// When opening fails store_ stays empty, so the next call tries again.
scores::ScoreStore& EmbeddedLeaderboards::Store() {
    if (!store_) {
        try {
            // One player plays at a time: one connection is all it takes.
            store_ = scores::OpenSqliteScoreStore(location_, 1);
        } catch (const scores::SqlError& error) {
            throw LeaderboardError(error.what());
        }
    }
    return *store_;
}

void EmbeddedLeaderboards::SignIn() {
    // Outside the try block, because Store already turns its own SqlError into a LeaderboardError.
    scores::ScoreStore& store = Store();
    try {
        const auto found = profile_.accounts.find(kAccount);
        if (found != profile_.accounts.end()) {
            const auto owner = store.PlayerByTokenHash(scores::TokenHash(found->second.token));
            const auto id = IdOf(found->second.id);
            // The token's owner and the recorded id must agree. An unknown token, an unreadable id
            // or a mismatch falls through to a new account, which replaces the profile's entry.
            if (owner && id && owner->player == *id) {
                player_ = *id;
                return;
            }
        }
        // A profile new to this store (or a store made anew) gets an account of its own.
        const std::string name = scores::PlayerNameOf(profile_.name).value_or("Player");
        // The store is handed only the token's hash; the profile keeps the token itself, which the
        // next sign-in hashes again to find the player.
        const std::string token = scores::NewToken();
        player_ = store.AddPlayer(name, scores::TokenHash(token));
        profile_.accounts[kAccount] = {std::to_string(player_), token};
    } catch (const scores::SqlError& error) {
        throw LeaderboardError(error.what());
    }
    // Reached only after an account was added, since a recognised one returns above. Without the
    // save, the next run would not find this account and would add another.
    if (profileFolder_) {
        profile_.Save(*profileFolder_);
    }
}

std::optional<std::int64_t> EmbeddedLeaderboards::PlayerScore(const std::string& board) {
    try {
        const auto standing = Store().Find(board, player_);
        // No standing on the board is an empty result, not an error and not a score of 0.
        return standing ? std::optional(standing->score) : std::nullopt;
    } catch (const scores::SqlError& error) {
        throw LeaderboardError(error.what());
    }
}

void EmbeddedLeaderboards::Report(const std::string& board, std::int64_t value) {
    // Checked before the store is touched; both ends of the range are accepted.
    if (value < 0 || value > scores::kMaxScore) {
        throw LeaderboardError("a score is 0 to 2147483647, not " + std::to_string(value));
    }
    try {
        Store().Report(board, player_, value);
    } catch (const scores::SqlError& error) {
        throw LeaderboardError(error.what());
    }
}

LeaderboardPage EmbeddedLeaderboards::Page(const std::string& board, int rows) {
    try {
        return PageOf(board, Store().Top(board, rows), Store().Find(board, player_), player_);
    } catch (const scores::SqlError& error) {
        throw LeaderboardError(error.what());
    }
}

// The player's own row is added apart only when the top rows lack it. With ten rows asked for, a
// player ranked 3 is marked within `top` and `player` stays empty; one ranked 12 appears in
// `player` alone.
LeaderboardPage PageOf(const std::string& board, const std::vector<scores::Standing>& top,
                       const std::optional<scores::Standing>& own, std::int64_t player) {
    LeaderboardPage page{board, {}, std::nullopt};
    bool playerShown = false;
    for (const scores::Standing& row : top) {
        playerShown = playerShown || row.player == player;
        page.top.push_back({row.rank, row.name, row.score, row.player == player});
    }
    if (own && !playerShown) {
        page.player = LeaderboardEntry{own->rank, own->name, own->score, true};
    }
    return page;
}

}  // namespace platform
