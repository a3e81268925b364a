#include "app/game_run.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/autoplay.h"
#include "app/frame_recorder.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/state_file.h"
#include "core/progress_store.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/input/sdl_events.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/draw_order.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/system/desktop.h"
#include "platform/scene/time.h"
#include "platform/store/data_directory.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/error_screen.h"
#include "platform/ui/pointer_dispatch.h"

namespace app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
constexpr int kExitScriptFailed = 3;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

std::optional<Script> ReadScript(const std::filesystem::path& path, std::string& error) {
    // A folder opens as a file that reads as empty.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "cannot read the script " + Escaped(path.string()) + ": it is a folder";
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script " + Escaped(path.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    try {
        return ParseScript(text.str());
    } catch (const ScriptError& parseError) {
        error = parseError.what();
        return std::nullopt;
    }
}

// The objects of the colliders, each once, in the colliders' order.
std::vector<platform::GameObject*> ObjectsOf(const std::vector<platform::Collider2D*>& colliders) {
    std::vector<platform::GameObject*> objects;
    for (platform::Collider2D* collider : colliders) {
        platform::GameObject* object = &collider->gameObject();
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
    }
    return objects;
}

}  // namespace

int RunGame(const Options& options, const SceneBuilder& buildScene) {
    std::optional<Script> script;
    if (options.script) {
        std::string error;
        script = ReadScript(*options.script, error);
        if (!script) {
            std::cerr << "emoji-trio: " << error << '\n';
            return kExitScriptFailed;
        }
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    if (options.resources) {
        platform::Resources::SetRoot(*options.resources);
    }
    if (options.seed) {
        platform::Random::Seed(*options.seed);
    }
    platform::Screen::Set(options.width, options.height, options.dpi,
                          options.language.value_or(platform::Screen::SystemLanguage()));

    std::unique_ptr<platform::Renderer> renderer;
    try {
        renderer = std::make_unique<platform::Renderer>(platform::Renderer::Settings{
            options.headless, options.width, options.height, "Emoji Trio"});
    } catch (const platform::RenderError& error) {
        std::cerr << "emoji-trio: " << error.what() << '\n';
        return kExitCannotStart;
    }
    platform::KeyValueStore store(platform::ProgressStorePath(options.dataDir));
    trio::ProgressStore::Use(&store);
    struct StoreRelease {
        ~StoreRelease() { trio::ProgressStore::Use(nullptr); }
    } storeRelease;
    // Headless runs need no sound card; SDL_AUDIODRIVER still picks another driver (such as
    // "disk", to hear what a run played).
    platform::Desktop::SetHeadless(options.headless);
    platform::Audio::Open(options.headless && !std::getenv("SDL_AUDIODRIVER") ? "dummy" : "");
    struct AudioCloser {
        ~AudioCloser() { platform::Audio::Close(); }
    } audioCloser;

    platform::Scene scene;
    if (buildScene) {
        buildScene(scene);
    }
    platform::Physics2D physics(scene);
    platform::PointerDispatch pointer(scene, [&physics](platform::Vec2 point) {
        return ObjectsOf(physics.OverlapPointAll(point));
    });
    scene.stages().input = [&] { pointer.Dispatch(); };
    scene.stages().render = [&] {
        platform::DrawFrame(scene, *renderer, platform::Color::Black());
    };

    std::optional<ScriptRunner> runner;
    if (script) {
        runner.emplace(std::move(*script), scene,
                       ScriptRunner::Outputs{
                           [&](const std::string& path) { return renderer->Screenshot(path); },
                           [&](const std::string& path) { return WriteState(path, scene, store); },
                       });
    }

    std::optional<FrameRecorder> recorder;
    if (options.record) {
        recorder.emplace(*options.record);
    }
    std::optional<Autoplay> bot;
    if (options.autoplay) {
        bot.emplace(*options.autoplay, options.levels, scene, store);
    }

    // Headless frames have a fixed length so that runs repeat; a window follows the clock.
    platform::FrameClock clock(options.headless
                                   ? std::optional<float>(platform::FrameClock::kDefaultFixedStep)
                                   : std::nullopt);
    auto keepRunning = [&] {
        if (stopRequested || platform::Input::quitRequested()) {
            return false;
        }
        // A window keeps the error screen up for the player to read; a headless run has drawn
        // it once and is done.
        if (options.headless && platform::ErrorScreen::IsShown(scene)) {
            return false;
        }
        if (runner && (runner->quitRequested() || runner->failure())) {
            return false;
        }
        if (bot && (bot->finished() || bot->failure())) {
            return false;
        }
        if (options.seconds) {
            return platform::Time::time() < *options.seconds;
        }
        // A headless scripted run ends with its script.
        return !(options.headless && runner && runner->finished());
    };
    // A window rests while its screen stands still; headless runs go as fast as they can.
    std::optional<platform::FramePacer> pacer;
    if (!options.headless) {
        pacer.emplace(renderer->refreshRate());
    }
    while (keepRunning()) {
        platform::Input::BeginFrame();
        platform::PollSdlEvents(*renderer);
        if (runner) {
            runner->BeforeFrame();
        }
        if (bot) {
            bot->BeforeFrame();
        }
        scene.RunFrame(clock.NextDelta());
        platform::Audio::Update();
        if (runner) {
            runner->AfterFrame();
        }
        if (bot) {
            bot->AfterFrame();
        }
        if (recorder) {
            recorder->AfterFrame(*renderer, platform::Time::time());
        }
        if (pacer) {
            pacer->Rest(renderer->lastFrameChanged(),
                        scene.routines().NextDueTime() - platform::Time::time());
        }
    }

    if (options.screenshot) {
        renderer->Screenshot(*options.screenshot);
    }
    if (options.state) {
        WriteState(*options.state, scene, store);
    }
    if (recorder) {
        recorder->Finish();
    }
    if (platform::ErrorScreen::IsShown(scene)) {
        std::cerr << "emoji-trio: the game cannot start; the log says why\n";
        return kExitCannotStart;
    }
    if (bot) {
        std::cout << bot->Summary();
        if (bot->failure()) {
            std::cerr << "emoji-trio: " << *bot->failure() << '\n';
            return kExitScriptFailed;
        }
    }
    if (runner && runner->failure()) {
        std::cerr << "emoji-trio: " << *runner->failure() << '\n';
        return kExitScriptFailed;
    }
    return kExitOk;
}

}  // namespace app
