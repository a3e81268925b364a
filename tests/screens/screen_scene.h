#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/game_scene.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "platform/audio/audio.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/key_value_store.h"

namespace testing_support {

// The game's scene in this process, on an in-memory store, run until the splash has left the
// lobby on screen; the screens can then be called and looked into directly.
class ScreenScene : public ::testing::Test {
  protected:
    ScreenScene() {
        trio::Messanger::Clear();
        trio::ProgressStore::Use(&store);
        platform::Audio::Open("dummy");
        platform::Screen::Set(1080, 1920, 441, "en");
        app::BuildGameScene(*scene);
        RunFor(2.1);
    }
    ~ScreenScene() override {
        scene.reset();
        platform::Audio::Close();
        trio::ProgressStore::Use(nullptr);
        trio::Messanger::Clear();
    }

    void RunFor(double seconds) {
        const double until = platform::Time::time() + seconds;
        while (platform::Time::time() + 1e-9 < until) {
            scene->RunFrame(1.0f / 60.0f);
        }
    }

    platform::KeyValueStore store{platform::KeyValueStore::kInMemory};
    std::optional<platform::Scene> scene{std::in_place};
};

}  // namespace testing_support
