#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/leaderboard_backend.h"

namespace httplib {
class Client;
}

namespace platform {

// The leaderboards of a scores server (emoji-trio-scores), over its HTTP API. The profile keeps
// the account the server gave, under the server's address.
class RemoteLeaderboards final : public LeaderboardBackend {
  public:
    // `server` is "http://host:port"; the profile lives in `profileFolder`, none to keep it in
    // memory.
    RemoteLeaderboards(std::string server, std::optional<std::filesystem::path> profileFolder,
                       PlayerProfile profile);
    ~RemoteLeaderboards() override;

    std::string Kind() const override { return "remote"; }
    void SignIn() override;
    std::optional<std::int64_t> PlayerScore(const std::string& board) override;
    void Report(const std::string& board, std::int64_t value) override;
    LeaderboardPage Page(const std::string& board, int rows) override;

    // How long a request may take before the server counts as unreachable.
    static constexpr int kConnectSeconds = 3;
    static constexpr int kReadSeconds = 5;

  private:
    const PlayerProfile::Account& Account() const;
    // The player's row of `board`; none when the player has no score there.
    std::optional<LeaderboardEntry> PlayerRow(const std::string& board);

    std::string server_;
    std::optional<std::filesystem::path> profileFolder_;
    PlayerProfile profile_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace platform
