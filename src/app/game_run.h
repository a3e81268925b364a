#pragma once

#include <functional>

#include "app/options.h"

namespace platform {
class Scene;
}

namespace app {

// Fills the scene with what the run shows, before its first frame.
using SceneBuilder = std::function<void(platform::Scene& scene)>;

// Sets up the platform for the run the options describe, builds the scene, runs its frames and
// returns the process's exit status: 0, 1 when the game cannot start, 3 when a line of the
// script cannot be carried out or the player bot is stuck.
int RunGame(const Options& options, const SceneBuilder& buildScene = {});

}  // namespace app
