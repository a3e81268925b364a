/*
 * Drives the audio while the sound device is still being opened, by giving the mixer backend a
 * hook that blocks until the test releases it. Plays, volumes and stops asked for meanwhile have
 * to be remembered and settled after the release, a failed opening has to reach the log once, and
 * closing has to wait for the opening. The fixture's members are destroyed in reverse: scene,
 * hold, audio, resources.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/mixer_backend.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Holds the sound device's opening until released, at the latest when it goes.
class HeldOpening {
  public:
    ~HeldOpening() { Release(); }

    std::function<void()> Hold() const {
        // The copied shared future keeps its state alive by itself, so the hook does not depend on
        // this object; a plain future could not be copied into a std::function.
        return [released = released_] { released.wait(); };
    }
    void Release() {
        // A promise throws when its value is set a second time, and the destructor calls this
        // again after a test has released.
        if (!releasedOnce_) {
            releasedOnce_ = true;
            release_.set_value();
        }
    }

  private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool releasedOnce_ = false;
};

// The real mixer, its opening held back by the test.
class DeviceOpeningTest : public testing::Test {
  protected:
    void Open(const std::string& driver) {
        Audio::SetBackend(std::make_unique<MixerBackend>(driver, held_.Hold()));
    }
    AudioSource& AddSource(const std::string& clip, bool loop = false) {
        return AddSpeaker(scene_, clip, loop);
    }

    TempResources resources_;
    ClosesAudio closes_;
    // Released before the audio closes, which waits for the opening.
    HeldOpening held_;
    Scene scene_;
};

TEST_F(DeviceOpeningTest, PlaysAskedForBeforeTheDeviceIsOpenStartOnceItIs) {
    resources_.WriteWav("Audio/click", 0.5);
    resources_.WriteFile("Audio/music.ogg", OggTone(44100));
    Open("dummy");
    AudioSource& click = AddSource("Audio/click");
    AudioSource& music = AddSource("Audio/music", true);
    AudioSource& cancelled = AddSource("Audio/music");
    ASSERT_NE(click.clip(), nullptr);
    ASSERT_NE(music.clip(), nullptr);
    EXPECT_NEAR(music.clip()->length(), 1.0, 0.002);
    click.Play();
    music.SetVolume(0.5f);
    music.Play();
    music.SetVolume(0.25f);
    cancelled.Play();
    cancelled.Stop();
    Audio::Update();
    EXPECT_TRUE(click.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(cancelled.isPlaying());

    held_.Release();
    Audio::WaitUntilOpen();
    ASSERT_TRUE(WaitUntilMixerPlays(2));
    EXPECT_TRUE(click.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(cancelled.isPlaying());
    int volumes = 0;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel)) {
            volumes += Mix_Volume(channel, -1);
        }
    }
    // The click at full volume gives 128 and the music at its latest 0.25 gives 32, so 160 in all;
    // the earlier 0.5 would make it 192, and a cancelled play that started after all would add its
    // own share.
    EXPECT_EQ(volumes, MIX_MAX_VOLUME + MIX_MAX_VOLUME / 4);
}

TEST_F(DeviceOpeningTest, WithoutADeviceTheLogSaysSoOnceWhenTheOpeningIsOver) {
    LogCapture log;
    Open("no-such-driver");
    Audio::Update();
    // The opening is still held, so its outcome is unknown and an update has nothing to report
    // yet.
    EXPECT_TRUE(log.Lines().empty());
    held_.Release();
    Audio::WaitUntilOpen();
    for (int frame = 0; frame < 3; ++frame) {
        Audio::Update();
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("No audio device (", 0), 0u) << log.Lines()[0];
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(DeviceOpeningTest, ClosingWhileTheDeviceOpensWaitsForItAndLetsGoOfEverything) {
    resources_.WriteWav("Audio/click", 0.5);
    resources_.WriteFile("Audio/music.ogg", OggTone(44100));
    Open("dummy");
    AddSource("Audio/click").Play();
    AddSource("Audio/music", true).Play();
    // Close blocks this thread until the opening ends, so the release has to come from another
    // one; the pause gives Close time to begin first.
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held_.Release();
    });
    Audio::Close();
    releaser.join();

    // And with no hold, closing as soon as it opens.
    for (int i = 0; i < 5; ++i) {
        Audio::Open("dummy");
        AddSource("Audio/music", true).Play();
        Audio::Close();
    }
}

}  // namespace
}  // namespace platform
