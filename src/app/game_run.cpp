/*
 * Turns the command line's options into one run of the game and the run into an exit status. The
 * constructor settles what can fail early, the script and the renderer, and only then builds
 * Parts, which owns the scene and all that drives it; a failed start leaves an exit status and no
 * Parts. Step asks KeepRunning before each frame, then passes control from input through script
 * and bot to the scene, and on to the recorder and the pacer. Finish writes the outputs while
 * Parts still stands and picks the status. Several platform settings are shared by the whole
 * process, so small holder structs set them and undo them with the run.
 */
#include "app/game_run.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/frame_recorder.h"
#include "app/games_services_setup.h"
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
#include "platform/scene/frame_wakeups.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/games_services.h"
#include "platform/store/data_directory.h"
#include "platform/store/key_value_store.h"
#include "platform/system/desktop.h"
#include "platform/ui/error_screen.h"
#include "platform/ui/pointer_dispatch.h"

namespace app {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
// Also the status for an unreadable script, a failed player bot and an output that could not be
// written.
constexpr int kExitScriptFailed = 3;

// The handler can interrupt any instruction, and this is the type the language lets it write. It
// stays set for the rest of the process.
volatile std::sig_atomic_t stopRequested = 0;

// Only raises the flag: KeepRunning reads it before the next frame, so the frame under way
// completes and Finish still writes the outputs.
void RequestStop(int) {
    stopRequested = 1;
}

// Gives no script and fills `error` when the path is a folder, cannot be opened or does not parse;
// on success `error` is left untouched.
std::optional<Script> ReadScript(const std::filesystem::path& path, std::string& error) {
    // A folder opens as a file that reads as empty.
    std::error_code ignored;
    // The overload with an error code does not throw; a missing path counts as no folder and is
    // reported by the open below.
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
        // An object may carry several colliders: colliders of A, B, A give A, B, so the first one
        // met decides the object's place.
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
    }
    return objects;
}

// Holds the progress store in use for the run's life.
struct StoreInUse {
    explicit StoreInUse(platform::KeyValueStore& store) { trio::ProgressStore::Use(&store); }
    ~StoreInUse() { trio::ProgressStore::Use(nullptr); }
};

// Holds the games services in use for the run's life.
struct GamesServicesInUse {
    explicit GamesServicesInUse(std::unique_ptr<platform::GamesServices> made)
        : services(std::move(made)) {
        // Only a plain pointer is registered; `services` keeps the ownership. The destructor's
        // body runs before its members go, so the pointer is withdrawn before the object is freed.
        platform::GamesServices::Use(services.get());
    }
    ~GamesServicesInUse() { platform::GamesServices::Use(nullptr); }

    std::unique_ptr<platform::GamesServices> services;
};

// Where the run's progress lives.
std::filesystem::path ProgressPath(const Options& options, GameRun::Progress progress) {
    return progress == GameRun::Progress::kInMemory ? platform::KeyValueStore::kInMemory
                                                    : platform::ProgressStorePath(options.dataDir);
}

// Holds the audio device open for the run's life. Headless runs need no sound card;
// SDL_AUDIODRIVER still picks another driver (such as "disk", to hear what a run played).
struct AudioInUse {
    explicit AudioInUse(bool headless) {
        platform::Desktop::SetHeadless(headless);
        platform::Audio::Open(headless && !std::getenv("SDL_AUDIODRIVER") ? "dummy" : "");
        // Headless frames are fixed steps: the sounds' ends follow them, so that runs repeat.
        platform::Audio::SetClock(headless ? platform::Audio::Clock::kScene
                                           : platform::Audio::Clock::kDevice);
    }
    ~AudioInUse() {
        platform::Audio::Close();
        platform::Audio::SetClock(platform::Audio::Clock::kDevice);
    }
};

// Holds the command line's say over the advert network for the run's life.
struct AdvertOptionsInUse {
    explicit AdvertOptionsInUse(const Options& options) {
        // Clears what an earlier run in the same process may have set, before this run's options
        // are applied.
        platform::AdNetwork::Reset();
        // Tests whether a rate was given, not its value, so a rate of 0 is passed on too.
        if (options.adsFill) {
            platform::AdNetwork::OverrideFillRate(*options.adsFill);
        }
        if (options.noAds) {
            platform::AdNetwork::SwitchOff();
        }
    }
    ~AdvertOptionsInUse() { platform::AdNetwork::Reset(); }
};

}  // namespace

// What a started run is made of, in the order it is set up and the reverse of its ending.
struct GameRun::Parts {
    Parts(const Options& options, std::unique_ptr<platform::Renderer> madeRenderer,
          std::optional<Script> script, const SceneBuilder& buildScene, Progress progress)
        : renderer(std::move(madeRenderer)),
          store(ProgressPath(options, progress)),
          storeInUse(store),
          gamesServices(MakeGamesServices(options.leaderboards, ProgressPath(options, progress),
                                          options.headless)),
          audio(options.headless),
          adverts(options),
          // Headless frames have a fixed length so that runs repeat; a window follows the clock.
          clock(options.headless ? std::optional<float>(platform::FrameClock::kDefaultFixedStep)
                                 : std::nullopt) {
        // The members in the initialiser list are ready by now, so the builder can already use the
        // store, the games services, the audio and the adverts. An empty builder leaves the scene
        // empty.
        if (buildScene) {
            buildScene(scene);
        }
        // Made only after the builder has filled the scene. The pointer's callback reads
        // `physics`, which is therefore made first and, being declared first, destroyed last. The
        // callbacks here capture `this`, so Parts must stay at one address.
        physics.emplace(scene);
        pointer.emplace(scene, [this](platform::Vec2 point) {
            return ObjectsOf(physics->OverlapPointAll(point));
        });
        // The keys that one tap writes are saved together.
        scene.stages().input = [this] {
            // Must live until Dispatch returns: its scope is what groups the writes.
            platform::KeyValueStore::Action action(store);
            pointer->Dispatch();
        };
        scene.stages().render = [this] {
            platform::DrawFrame(scene, *renderer, platform::Color::Black());
        };
        if (script) {
            runner.emplace(
                std::move(*script), scene,
                ScriptRunner::Outputs{
                    [this](const std::string& path) { return renderer->Screenshot(path); },
                    [this](const std::string& path) { return WriteState(path, scene, store); },
                });
        }
        if (options.record) {
            recorder.emplace(*options.record);
        }
        if (options.autoplay) {
            bot.emplace(*options.autoplay, options.levels, scene, store);
        }
        // A window rests while its screen stands still; headless runs go as fast as they can.
        if (!options.headless) {
            pacer.emplace(renderer->refreshRate());
        }
    }

    // The order of these members matters: they are destroyed from the bottom up. The scene and its
    // drivers go while the store, the services and the audio are still in use, and the renderer
    // goes last.
    std::unique_ptr<platform::Renderer> renderer;
    platform::KeyValueStore store;
    StoreInUse storeInUse;
    GamesServicesInUse gamesServices;
    AudioInUse audio;
    AdvertOptionsInUse adverts;
    platform::Scene scene;
    std::optional<platform::Physics2D> physics;
    std::optional<platform::PointerDispatch> pointer;
    std::optional<ScriptRunner> runner;
    std::optional<FrameRecorder> recorder;
    std::optional<Autoplay> bot;
    platform::FrameClock clock;
    std::optional<platform::FramePacer> pacer;
};

GameRun::GameRun(const Options& options, const SceneBuilder& buildScene, Progress progress)
    : options_(options) {
    std::optional<Script> script;
    // Read before any window opens, so a bad script ends the run with nothing to undo.
    if (options.script) {
        std::string error;
        script = ReadScript(*options.script, error);
        if (!script) {
            std::cerr << "emoji-trio: " << error << '\n';
            exitStatus_ = kExitScriptFailed;
            return;
        }
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    if (options.resources) {
        platform::Resources::SetRoot(*options.resources);
    }
    // Comes before the scene is built, so that random choices made while building repeat with the
    // seed as well.
    if (options.seed) {
        platform::Random::Seed(*options.seed);
    }
    // The builder may size its canvases by the screen, so this too has to precede Parts.
    platform::Screen::Set(options.width, options.height, options.dpi,
                          options.language.value_or(platform::Screen::SystemLanguage()));

    std::unique_ptr<platform::Renderer> renderer;
    // Only the renderer's own error becomes an exit status here; whatever the builder throws
    // inside Parts goes on to the caller.
    try {
        renderer = std::make_unique<platform::Renderer>(platform::Renderer::Settings{
            options.headless, options.width, options.height, "Emoji Trio"});
    } catch (const platform::RenderError& error) {
        std::cerr << "emoji-trio: " << error.what() << '\n';
        exitStatus_ = kExitCannotStart;
        return;
    }
    parts_ = std::make_unique<Parts>(options, std::move(renderer), std::move(script), buildScene,
                                     progress);
}

// Defined here because Parts is complete only in this file, and the unique_ptr needs the whole
// type to delete it.
GameRun::~GameRun() = default;

bool GameRun::started() const {
    return parts_ != nullptr;
}

platform::Scene& GameRun::scene() {
    return parts_->scene;
}

platform::Renderer& GameRun::renderer() {
    return *parts_->renderer;
}

bool GameRun::KeepRunning() const {
    // The test for Parts comes first, since the later ones read through it. A set exit status
    // means a failed start or a finished run.
    if (!parts_ || exitStatus_ || stopRequested || platform::Input::quitRequested()) {
        return false;
    }
    const std::optional<ScriptRunner>& runner = parts_->runner;
    // A window keeps the error screen up for the player to read; a headless run has drawn it
    // once and is done.
    if (options_.headless && platform::ErrorScreen::IsShown(parts_->scene)) {
        return false;
    }
    if (runner && (runner->quitRequested() || runner->failure())) {
        return false;
    }
    const std::optional<Autoplay>& bot = parts_->bot;
    if (bot && (bot->finished() || bot->failure())) {
        return false;
    }
    // A time limit replaces the script's end: with 5 seconds, a headless script done at 2 runs on
    // until the time reaches 5. The failures and quit requests above still end it sooner.
    if (options_.seconds) {
        return platform::Time::time() < *options_.seconds;
    }
    // A headless scripted run ends with its script.
    return !(options_.headless && runner && runner->finished());
}

bool GameRun::Step() {
    if (!KeepRunning()) {
        return false;
    }
    Parts& run = *parts_;
    platform::Input::BeginFrame();
    platform::PollSdlEvents(*run.renderer);
    // Script and bot act before the scene's frame, so that it answers them in the same frame, and
    // look at the outcome after it.
    if (run.runner) {
        run.runner->BeforeFrame();
    }
    if (run.bot) {
        run.bot->BeforeFrame();
    }
    run.scene.RunFrame(run.clock.NextDelta());
    platform::Audio::Update();
    if (run.runner) {
        run.runner->AfterFrame();
    }
    if (run.bot) {
        run.bot->AfterFrame();
    }
    // Follows RunFrame, whose render stage has drawn the picture to be taken.
    if (run.recorder) {
        run.recorder->AfterFrame(*run.renderer, platform::Time::time());
    }
    if (run.pacer) {
        // Rests no longer than the sooner of two waits: at time 12.0, a routine due at 12.5 and a
        // wake-up in 0.2 give 0.2. The routine's due time is absolute, hence the subtraction.
        run.pacer->Rest(run.renderer->lastFrameChanged(),
                        std::min(run.scene.routines().NextDueTime() - platform::Time::time(),
                                 platform::FrameWakeups::TakeSoonest()));
    }
    return true;
}

int GameRun::Finish() {
    // A failed start returns here, before the missing Parts is touched; a second call returns the
    // same status and writes nothing again.
    if (exitStatus_) {
        return *exitStatus_;
    }
    Parts& run = *parts_;
    // Outputs asked for and not written fail the run as the script's own lines do; the first
    // of them is named.
    std::optional<std::string> unwritten;
    // The attempt is made before this is called, so one failed output does not keep the later ones
    // from being tried.
    const auto written = [&unwritten](bool done, const std::string& what) {
        if (!done && !unwritten) {
            unwritten = what;
        }
    };
    if (options_.screenshot) {
        written(run.renderer->Screenshot(*options_.screenshot),
                "screenshot " + options_.screenshot->string());
    }
    if (options_.state) {
        written(WriteState(*options_.state, run.scene, run.store),
                "state file " + options_.state->string());
    }
    if (run.recorder) {
        // The recorder exists only when `record` was given, so reading the option is sound.
        written(run.recorder->Finish(), "recording " + options_.record->string());
    }
    if (run.bot) {
        std::cout << run.bot->Summary();
    }
    exitStatus_ = kExitOk;
    // One cause is reported, the first that holds: a stuck bot together with an unwritten
    // screenshot prints the bot's failure alone and gives 3.
    if (platform::ErrorScreen::IsShown(run.scene)) {
        std::cerr << "emoji-trio: the game cannot start; the log says why\n";
        exitStatus_ = kExitCannotStart;
    } else if (run.bot && run.bot->failure()) {
        std::cerr << "emoji-trio: " << *run.bot->failure() << '\n';
        exitStatus_ = kExitScriptFailed;
    } else if (run.runner && run.runner->failure()) {
        std::cerr << "emoji-trio: " << *run.runner->failure() << '\n';
        exitStatus_ = kExitScriptFailed;
    } else if (unwritten) {
        std::cerr << "emoji-trio: cannot write the " << *unwritten << '\n';
        exitStatus_ = kExitScriptFailed;
    }
    return *exitStatus_;
}

int RunGame(const Options& options, const SceneBuilder& buildScene) {
    GameRun run(options, buildScene);
    // After a failed start the first Step is already false, and Finish hands back the status set
    // by the constructor.
    while (run.Step()) {
    }
    return run.Finish();
}

}  // namespace app
