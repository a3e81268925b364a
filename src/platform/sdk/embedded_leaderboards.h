#pragma once

#include <filesystem>
#include <memory>

#include "platform/sdk/leaderboard_backend.h"
#include "scores/score_store.h"

namespace platform {

// The leaderboards of this computer's player profiles, in a SQLite file of the data folder
// (leaderboards.db) through the same storage as the scores server: leaderboards work with no
// server at all.
class EmbeddedLeaderboards final : public LeaderboardBackend {
  public:
    static constexpr const char* kAccount = "embedded";

    // `store` is ":memory:" or a file; the profile lives in `profileFolder`, none for tests that
    // keep it in memory.
    EmbeddedLeaderboards(std::string store, std::optional<std::filesystem::path> profileFolder,
                         PlayerProfile profile);

    std::string Kind() const override { return "embedded"; }
    void SignIn() override;
    std::optional<std::int64_t> PlayerScore(const std::string& board) override;
    void Report(const std::string& board, std::int64_t value) override;
    LeaderboardPage Page(const std::string& board, int rows) override;

  private:
    // The store, opened on first use so that a broken file only costs the sign-in.
    scores::ScoreStore& Store();

    std::string location_;
    std::optional<std::filesystem::path> profileFolder_;
    PlayerProfile profile_;
    std::unique_ptr<scores::ScoreStore> store_;
    std::int64_t player_ = 0;
};

// The page of `board` for `player`, from a store's rows.
LeaderboardPage PageOf(const std::string& board, const std::vector<scores::Standing>& top,
                       const std::optional<scores::Standing>& own, std::int64_t player);

}  // namespace platform
