#pragma once

#include <optional>

#include "app/game_scene.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/key_value_store.h"

namespace bench_support {

// The whole game, built as it starts on a store in memory, its frames drawn by `renderer` (when
// given), run until the splash has left the lobby on screen (2.5 s). The physics are the run's,
// as the game runs them.
struct GameAfterSplash {
    static constexpr float kStep = 1.0f / 60.0f;

    explicit GameAfterSplash(platform::Renderer* renderer, int width = 1080, int height = 1920) {
        trio::ProgressStore::Use(&store);
        platform::Audio::Open("dummy");
        platform::Screen::Set(width, height, 441, "en");
        platform::Random::Seed(5);
        app::BuildGameScene(*scene);
        physics.emplace(*scene);
        if (renderer) {
            scene->stages().render = [renderer, this] {
                platform::DrawFrame(*scene, *renderer, platform::Color::Black());
            };
        }
        RunFor(2.5);
    }
    ~GameAfterSplash() {
        physics.reset();
        scene.reset();
        platform::Audio::Close();
        trio::ProgressStore::Use(nullptr);
        trio::Messanger::Clear();
    }

    void RunFor(double seconds) {
        const double until = platform::Time::time() + seconds;
        while (platform::Time::time() < until) {
            scene->RunFrame(kStep);
        }
    }

    platform::KeyValueStore store{platform::KeyValueStore::kInMemory};
    std::optional<platform::Scene> scene{std::in_place};
    std::optional<platform::Physics2D> physics;
};

}  // namespace bench_support
