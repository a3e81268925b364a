#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/leaderboard_backend.h"
#include "platform/sdk/leaderboard_viewer.h"

namespace platform {

// The games-services platform as the game talks to it: a client configuration, sign-in of the
// local user, the player's score on a leaderboard, reporting a score and the leaderboard view.
// The work runs on a thread of its own, one request at a time, so the frame never waits on a
// disk or a network; every callback comes back on the main thread from DeliverCallbacks, which
// the frame loop calls. One instance is in use at a time (Use), as the game has one platform.
class GamesServices {
  public:
    // What the game asks of the platform when it configures it.
    struct ClientConfiguration {
        bool requestEmail = false;
    };
    class ClientConfigurationBuilder {
      public:
        ClientConfigurationBuilder& RequestEmail() {
            configuration_.requestEmail = true;
            return *this;
        }
        ClientConfiguration Build() const { return configuration_; }

      private:
        ClientConfiguration configuration_;
    };

    // The player's row as a fetch of one row starting at the player returns it: `ok` is false
    // when the fetch failed, and the score is none when the player has none on the board.
    struct ScoreData {
        bool ok = false;
        std::optional<std::int64_t> playerScore;
    };

    // `awaitEachFrame` makes DeliverCallbacks wait for the requests made so far, so that a
    // headless run with a fixed step repeats exactly.
    explicit GamesServices(std::unique_ptr<LeaderboardBackend> backend,
                           bool awaitEachFrame = false);
    ~GamesServices();
    GamesServices(const GamesServices&) = delete;
    GamesServices& operator=(const GamesServices&) = delete;

    // The platform in use; null when the game has none, which reads as never signed in.
    static GamesServices* Current() { return current_; }
    static void Use(GamesServices* services) { current_ = services; }

    void InitializeInstance(const ClientConfiguration& configuration);
    void DebugLogEnabled(bool enabled) { debugLog_ = enabled; }
    void Activate() { active_ = true; }
    bool active() const { return active_; }
    const ClientConfiguration& configuration() const { return configuration_; }

    void Authenticate(std::function<void(bool success)> callback);
    bool IsAuthenticated() const { return authenticated_; }
    // One row starting at the player, public, all time.
    void LoadScores(const std::string& board, std::function<void(const ScoreData&)> callback);
    void ReportScore(std::int64_t value, const std::string& board,
                     std::function<void(bool success)> callback);
    // Opens the viewer on the board's best rows and the player's own; a failed fetch is logged
    // and opens nothing.
    void ShowLeaderboardUI(const std::string& board);
    void SetViewer(LeaderboardViewer* viewer) { viewer_ = viewer; }

    // Runs the callbacks of the requests that have finished, on the calling (main) thread.
    void DeliverCallbacks();
    std::string BackendKind() const { return kind_; }

    // Rows the leaderboard view shows.
    static constexpr int kViewRows = 10;

  private:
    using Job = std::function<std::function<void()>()>;

    // Queues `job` for the worker; what it returns runs on the main thread.
    void Request(Job job);
    void Work();
    void Debug(const std::string& line) const;

    static inline GamesServices* current_ = nullptr;

    std::unique_ptr<LeaderboardBackend> backend_;
    const std::string kind_;
    const bool awaitEachFrame_;
    ClientConfiguration configuration_;
    bool debugLog_ = false;
    bool active_ = false;
    bool authenticated_ = false;
    LeaderboardViewer* viewer_ = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<std::function<void()>> finished_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
