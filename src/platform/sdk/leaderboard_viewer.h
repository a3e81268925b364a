#pragma once

#include "platform/sdk/leaderboard_backend.h"

namespace platform {

// The game's leaderboard view, which the games-services layer opens on a page it has fetched.
class LeaderboardViewer {
  public:
    virtual ~LeaderboardViewer() = default;
    virtual void ShowLeaderboard(const LeaderboardPage& page) = 0;
};

}  // namespace platform
