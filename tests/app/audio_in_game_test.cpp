/*
 * Checks the game's sound at two depths. The fixture builds the game's scene in memory, sends
 * messages and looks at which clip each audio source then holds. The last test runs the whole game
 * headless through RunGame, lets SDL write its output to a file and looks for samples that are not
 * zero. Both change state of the whole process, such as the screen, the sorting layers and
 * environment variables, so small guard objects read the old values when made and put them back
 * when destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "core/sound_clips.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/data_directory.h"
#include "platform/store/key_value_store.h"
#include "support/frame_step.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using trio::SoundClips;

using testing_support::kStep;

// The game's scene configures its sorting layers and a run sets the screen; the tests after
// these draw with their own.
class KeepsScreenAndLayers {
  public:
    // The old values are read by the member initialisers below, so a guard must be made before
    // anything changes the screen or the layers.
    ~KeepsScreenAndLayers() {
        platform::SortingLayers::Configure(layers_);
        platform::Screen::Set(width_, height_, dpi_, language_);
    }

  private:
    std::vector<std::string> layers_ = platform::SortingLayers::Names();
    int width_ = platform::Screen::width();
    int height_ = platform::Screen::height();
    float dpi_ = platform::Screen::dpi();
    std::string language_ = platform::Screen::language();
};

// The game's scene with its own clips, on the real mixer and SDL's silent driver.
class AudioInTheGameTest : public testing::Test {
  protected:
    void SetUp() override {
        trio::Messanger::Clear();
        trio::ProgressStore::Use(&store_);
        platform::Audio::Open("dummy");
        platform::Screen::Set(1080, 1920, 441, "en");
        // The scene is built only now, after the store, the audio and the screen it is to run with
        // are in place.
        scene_.emplace();
        BuildGameScene(*scene_);
        // One frame lets the scene's behaviours start before a test sends its first message.
        scene_->RunFrame(kStep);
    }
    void TearDown() override {
        // The scene goes first, while the audio and the store it was built with are still there;
        // the store is withdrawn before the member itself is destroyed.
        scene_.reset();
        platform::Audio::Close();
        trio::ProgressStore::Use(nullptr);
        trio::Messanger::Clear();
    }

    // The source of the sound player of that name, or null.
    const platform::AudioSource* SourceOf(const char* player) const {
        platform::GameObject* object = scene_->Find(std::string("/Audio/") + player);
        return object ? object->GetBehaviour<platform::AudioSource>() : nullptr;
    }

    // Declared first, so it is made before SetUp changes the screen and destroyed after all the
    // other members.
    KeepsScreenAndLayers kept_;
    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
    platform::LogCapture log_;
    std::optional<platform::Scene> scene_;
};

TEST_F(AudioInTheGameTest, ThePlayersFindEveryClipTheGameNames) {
    const platform::AudioSource* music = SourceOf("MusicServer");
    const platform::AudioSource* effects = SourceOf("Effects");
    // An assertion and not an expectation, since the lines below dereference these pointers.
    ASSERT_TRUE(music && effects && SourceOf("TimeNear") && SourceOf("WalkingEffect"));
    EXPECT_TRUE(music->isPlaying());
    for (std::string_view track : SoundClips::GameMusics) {
        trio::Messanger::SendMessage(trio::Events::PlayMusic, SoundClips::Music(track));
        // Stops the test on a missing clip, whose path could not be read in the next line; the
        // streamed name tells which track it was.
        ASSERT_NE(music->clip(), nullptr) << track;
        EXPECT_EQ(music->clip()->path(), "Audio/music/" + std::string(track));
    }
    for (std::string_view effect : {
             SoundClips::Acceptably,
             SoundClips::BadFall,
             SoundClips::BadFall2,
             SoundClips::BlockSmiles,
             SoundClips::BreakingOnThorns,
             SoundClips::Click,
             SoundClips::DragAndDrop,
             SoundClips::Event,
             SoundClips::GetPause,
             SoundClips::GetPoints,
             SoundClips::PermissiblePair,
             SoundClips::SmilesRow,
             SoundClips::StartLvl,
             SoundClips::TimeNear,
             SoundClips::TimeOver,
             SoundClips::TimeOver2,
             SoundClips::Unacceptably,
             SoundClips::GoToMenu,
         }) {
        trio::Messanger::SendMessage(trio::Events::PlayEffect, SoundClips::Effect(effect));
        ASSERT_NE(effects->clip(), nullptr) << effect;
        EXPECT_EQ(effects->clip()->path(), "Audio/effects/" + std::string(effect));
        EXPECT_TRUE(effects->isPlaying()) << effect;
    }
    trio::Messanger::SendMessage(trio::Events::PlayTimeNearEffect,
                                 SoundClips::Effect(SoundClips::TimeNear));
    trio::Messanger::SendMessage(trio::Events::PlayWalkingEffect);
    EXPECT_TRUE(SourceOf("TimeNear")->isPlaying());
    EXPECT_TRUE(SourceOf("WalkingEffect")->isPlaying());
    // The capture is made before SetUp runs, so errors logged while the scene was being built fail
    // the test too.
    EXPECT_TRUE(log_.ErrorLines().empty()) << testing::PrintToString(log_.ErrorLines());
}

// Sets an environment variable while it lives.
class ScopedVariable {
  public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does. The previous value is copied, because the text getenv returns may change with
    // the setenv that follows.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            // A variable that was not set before is removed, which differs from leaving it set to
            // an empty text.
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

// Holds headless frames back to the wall clock, so that the sound device, which takes samples as
// a sound card would, hears the run's seconds.
struct RealTimeFrames : platform::Behaviour {
    void Start() override { start = std::chrono::steady_clock::now(); }
    void Frame() override {
        // The deadline is counted from the start and not from the last frame, so delays do not add
        // up: the frame at game time 0.2 waits until 0.2 seconds after the start, and one that is
        // already late does not wait.
        std::this_thread::sleep_until(start +
                                      std::chrono::duration<double>(platform::Time::time()));
    }
    std::chrono::steady_clock::time_point start;
};

// Asks for the click once the players have started.
struct ClickAtStart : platform::Behaviour {
    void Start() override {
        trio::Messanger::SendMessage(trio::Events::PlayEffect,
                                     SoundClips::Effect(SoundClips::Click));
    }
};

// The samples that a headless run of the game sent to SDL's "disk" driver.
std::vector<std::int16_t> HeardInARun(bool musicOn, bool click) {
    KeepsScreenAndLayers kept;
    TempDir dir;
    {
        // The inner block ends this store's life before RunGame starts on the same data directory.
        platform::KeyValueStore store(platform::ProgressStorePath(dir.path()));
        store.SetInt("music_active", musicOn ? 1 : 0);
    }
    const auto output = dir / "out.raw";
    // Both variables are set before RunGame and stay until this function returns, so the driver
    // choice does not leak into later tests.
    ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    ScopedVariable file("SDL_DISKAUDIOFILE", output.string());
    Options options;
    options.headless = true;
    options.dataDir = dir.path();
    // Small frames draw quickly.
    options.width = 180;
    options.height = 320;
    options.seconds = 0.4;
    EXPECT_EQ(RunGame(options,
                      [click](platform::Scene& scene) {
                          BuildGameScene(scene);
                          // The test's object is created after the game's own, as the click counts
                          // on players that have started.
                          platform::GameObject& test = scene.CreateObject("Test");
                          test.AddBehaviour<RealTimeFrames>();
                          if (click) {
                              test.AddBehaviour<ClickAtStart>();
                          }
                      }),
              0);
    trio::Messanger::Clear();
    const std::string bytes = ReadFile(output);
    // The division drops an incomplete last sample: 7 bytes give 3 samples. The bytes are copied,
    // since text storage may not be read as 16-bit integers directly.
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

TEST(AudioInTheGame, MusicAndAnEffectReachTheSoundOutput) {
    // The last case is the control: with music off and no click the output must be all zeros, so
    // what the other two hear comes from the music or the click.
    const struct {
        const char* name;
        bool musicOn;
        bool click;
        bool heard;
    } cases[] = {
        {"music", true, false, true},
        {"a click with music off", false, true, true},
        {"neither", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int16_t> samples = HeardInARun(c.musicOn, c.click);
        // An empty output has no sample other than zero, so without this check the silent case
        // would pass even if nothing had been written.
        EXPECT_FALSE(samples.empty());
        // One sample other than zero is enough; neither loudness nor length is judged.
        const bool heard = std::any_of(samples.begin(), samples.end(),
                                       [](std::int16_t sample) { return sample != 0; });
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
}  // namespace app
