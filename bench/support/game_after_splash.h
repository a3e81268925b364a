#pragma once

#include <stdlib.h>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace bench_support {

// The whole game, set up as a run of it starts (on a store in memory, seed 5, in English) and run
// until the splash has left the lobby on screen (2.5 s). Its frames are drawn by the run's
// renderer, headless unless a window is asked for; `drawn` false leaves them undrawn.
struct GameAfterSplash {
    static constexpr float kStep = 1.0f / 60.0f;

    struct Settings {
        bool drawn = true;
        bool headless = true;
        int width = 1080;
        int height = 1920;
    };

    GameAfterSplash() : GameAfterSplash(Settings{}) {}
    explicit GameAfterSplash(const Settings& settings)
        : run(RunOptions(settings), app::BuildGameScene, app::GameRun::Progress::kInMemory) {
        if (!run.started()) {
            return;
        }
        scene = &run.scene();
        if (!settings.drawn) {
            scene->stages().render = {};
        }
        RunFor(2.5);
    }
    // Whether the game could start (a window needs a display).
    bool started() const { return scene != nullptr; }
    platform::Renderer& renderer() { return run.renderer(); }

    void RunFor(double seconds) {
        const double until = platform::Time::time() + seconds;
        while (platform::Time::time() < until) {
            scene->RunFrame(kStep);
        }
    }

    static app::Options RunOptions(const Settings& settings) {
        // A window's run would open the sound card; the benchmarks play to no one.
        if (!settings.headless) {
            setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
        app::Options options;
        options.headless = settings.headless;
        options.width = settings.width;
        options.height = settings.height;
        options.language = "en";
        options.seed = 5;
        return options;
    }

    // The game's messages forget their handlers once the run has gone.
    struct MessagesCleared {
        ~MessagesCleared() { trio::Messanger::Clear(); }
    } messagesCleared;
    app::GameRun run;
    platform::Scene* scene = nullptr;
};

}  // namespace bench_support
