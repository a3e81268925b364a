#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/game_scene.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "platform/audio/audio.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/key_value_store.h"
#include "screens/forms_helper.h"
#include "widgets/game_registry.h"

namespace testing_support {

// The game's scene in this process, on an in-memory store and a 1080 × 1920 screen (or another
// size) in the system language `language`, built but not run yet.
class GameSceneTest : public ::testing::Test {
  protected:
    explicit GameSceneTest(const std::string& language = "en", int width = 1080,
                           int height = 1920) {
        trio::Messanger::Clear();
        trio::ProgressStore::Use(&store);
        platform::Audio::Open("dummy");
        platform::Audio::SetClock(platform::Audio::Clock::kScene);
        platform::Screen::Set(width, height, 441, language);
        app::BuildGameScene(*scene);
    }
    ~GameSceneTest() override {
        // The players leave the scene before the store and the sound they use.
        scene.reset();
        platform::Audio::Close();
        platform::Audio::SetClock(platform::Audio::Clock::kDevice);
        trio::ProgressStore::Use(nullptr);
        trio::Messanger::Clear();
    }

    // Runs frames of 1/60 s until `seconds` of game time have passed since the start.
    void RunUntil(double seconds) {
        while (platform::Time::time() + 1e-9 < seconds) {
            scene->RunFrame(1.0f / 60.0f);
        }
    }
    void RunFor(double seconds) { RunUntil(platform::Time::time() + seconds); }

    platform::KeyValueStore store{platform::KeyValueStore::kInMemory};
    std::optional<platform::Scene> scene{std::in_place};
};

// The same, run until the splash has left the lobby on screen; the screens can then be called
// and looked into directly.
class ScreenScene : public GameSceneTest {
  protected:
    explicit ScreenScene(const std::string& language = "en", int width = 1080, int height = 1920)
        : GameSceneTest(language, width, height) {
        RunUntil(2.1);
    }
};

// Opens the game of that store key as the shell does: its screen shown, its level begun or
// continued.
inline void OpenGame(std::string_view name) {
    const trio::GameRecord* game = trio::GameRegistry::Find(name);
    ASSERT_NE(game, nullptr) << name;
    trio::FormsHelper::ToGame(*game);
}

}  // namespace testing_support
