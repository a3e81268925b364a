#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {
class Scene;
}

namespace trio {

class Smile;

// Hands out the turns of the emoji's idle animations. An emoji on show rests on the first frame
// of its animation and waits in line; every few seconds one of the emoji that have waited longest
// plays its animation once and goes to the back of the line. One or two emoji thus move at a time
// however many are on show, which reads better than a crowd all bouncing at once, and a screen
// whose emoji wait costs next to nothing to show. The choice among the longest waiting follows a
// fixed sequence of each scene, so that a run repeats.
class IdleTurns {
  public:
    // Seconds from one turn to the next, and before the first once a scene shows emoji again.
    static constexpr double kBetweenTurns = 4.0;
    static constexpr double kFirstTurn = 1.0;
    // How many of the longest waiting the next to play is chosen from.
    static constexpr std::size_t kChosenAmong = 3;

    // Puts `smile` at the back of its scene's line at time `now`.
    static void Join(const Smile& smile, const platform::Scene& scene, double now);
    // Takes `smile` out of its scene's line, if it waits there.
    static void Leave(const Smile& smile, const platform::Scene& scene);
    // Whether `smile` plays at time `now`: its turn has come, and it has left the line for it.
    static bool TakeTurn(const Smile& smile, const platform::Scene& scene, double now);

  private:
    struct Line {
        std::vector<const Smile*> waiting;
        double nextTurnAt = 0;
        // The one chosen for the turn that has come, until it takes it.
        const Smile* chosen = nullptr;
        std::uint32_t draws = 0;
    };

    // The lines of the scenes with emoji waiting; a scene's line goes with its last emoji, so
    // that the next run starts the sequence afresh.
    static inline std::unordered_map<const platform::Scene*, Line> lines_;
};

}  // namespace trio
