#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/options.h"

namespace platform {
class Renderer;
class Scene;
}  // namespace platform

namespace app {

// Fills the scene with what the run shows, before its first frame.
using SceneBuilder = std::function<void(platform::Scene& scene)>;

// One run of the game: set up from the options (the platform, the progress store, the audio,
// the scene and what drives it), then stepped a frame at a time until it is over, then finished
// with the process's exit status: 0, 1 when the game cannot start, 3 when a line of the script
// cannot be carried out or the player bot is stuck. A run that cannot start says so at once and
// has no scene.
class GameRun {
  public:
    // Where the progress lives: the store the options name, or memory only (benchmarks).
    enum class Progress { kStored, kInMemory };

    explicit GameRun(const Options& options, const SceneBuilder& buildScene = {},
                     Progress progress = Progress::kStored);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Whether the run is set up and has a scene to step.
    bool started() const;
    // Runs one frame: the input, the script's turn, the scene and the sound, then the window's
    // rest. False, with nothing done, once the run is over.
    bool Step();
    // Writes what the options ask for at the end (a screenshot, the state) and says how the run
    // went; once.
    int Finish();

    // Only while started.
    platform::Scene& scene();
    platform::Renderer& renderer();

  private:
    struct Parts;

    bool KeepRunning() const;

    const Options options_;
    std::optional<int> exitStatus_;
    std::unique_ptr<Parts> parts_;
};

// Sets up the run the options describe, runs its frames until it is over and returns its exit
// status.
int RunGame(const Options& options, const SceneBuilder& buildScene = {});

}  // namespace app
