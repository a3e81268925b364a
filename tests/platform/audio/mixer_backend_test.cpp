#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds of wall time until the source stops playing, at most `limit`.
double SecondsUntilQuiet(const AudioSource& source, double limit = 5) {
    const auto start = Clock::now();
    while (source.isPlaying() && Clock::now() - start < std::chrono::duration<double>(limit)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The real mixer on SDL's silent driver, which every machine has.
class AudioMixerTest : public testing::Test {
  protected:
    void SetUp() override { Audio::Open("dummy"); }

    AudioSource& AddSource(const std::string& clip) {
        auto& source = scene_.CreateObject("Speaker").AddBehaviour<AudioSource>();
        source.SetClip(AudioClip::Load(clip));
        return source;
    }

    TempResources resources_;
    ClosesAudio closes_;
    Scene scene_;
};

TEST_F(AudioMixerTest, ClipLengthIsThatOfItsDecodedSamples) {
    struct Case {
        int rate;
        int channels;
        double seconds;
    };
    const Case cases[] = {{44100, 2, 0.5}, {22050, 1, 0.25}, {48000, 2, 0.3}, {8000, 1, 1.0}};
    for (const Case& c : cases) {
        const std::string path =
            "Audio/tone" + std::to_string(c.rate) + "x" + std::to_string(c.channels);
        resources_.WriteWav(path, c.seconds, c.rate, c.channels);
        const auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_NEAR(clip->length(), c.seconds, 0.002) << path;
    }
}

TEST_F(AudioMixerTest, UndecodableClipGivesNoClip) {
    resources_.WriteFile("Audio/broken.ogg", "OggS and then nothing of use");
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("\"Audio/broken\" not loaded: not decoded"),
              std::string::npos)
        << log.ErrorLines()[0];
}

TEST_F(AudioMixerTest, PlaysForTheClipsLength) {
    resources_.WriteWav("Audio/click", 0.2);
    AudioSource& source = AddSource("Audio/click");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // The silent driver takes samples as a sound card would, so the clip lasts its length; a
    // stalled test can only make it seem longer. One mix of samples may go ahead.
    const double heard = SecondsUntilQuiet(source);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_GT(heard, 0.2 - 0.05);
}

TEST_F(AudioMixerTest, LoopingPlaysPastTheClipsLengthUntilStopped) {
    resources_.WriteWav("Audio/music", 0.05);
    AudioSource& source = AddSource("Audio/music");
    source.SetLoop(true);
    source.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixerTest, ChannelsGrowWithTheSourcesAndAreReused) {
    constexpr int kSources = 12;
    resources_.WriteWav("Audio/music", 1.0);
    const auto playAll = [&] {
        std::vector<AudioSource*> sources;
        for (int i = 0; i < kSources; ++i) {
            sources.push_back(&AddSource("Audio/music"));
            sources.back()->Play();
        }
        for (AudioSource* source : sources) {
            EXPECT_TRUE(source->isPlaying());
        }
    };
    playAll();
    const int channels = Mix_AllocateChannels(-1);
    EXPECT_GE(channels, kSources);
    for (std::size_t i = scene_.RootCount(); i-- > 0;) {
        scene_.Destroy(scene_.Root(i));
    }
    scene_.RunFrame(0.05f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    playAll();
    EXPECT_EQ(Mix_AllocateChannels(-1), channels);
}

TEST(AudioOpen, WithoutADeviceTheGamePlaysSilently) {
    TempResources resources;
    ClosesAudio closes;
    LogCapture log;
    Audio::Open("no-such-driver");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("No audio device (", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("): playing silently"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(log.ErrorLines().empty());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    resources.WriteWav("Audio/music", 0.5);
    Scene scene;
    AudioSource& source = scene.CreateObject("Speaker").AddBehaviour<AudioSource>();
    source.SetClip(AudioClip::Load("Audio/music"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

// The samples that reach SDL's "disk" driver, which writes them to a file.
std::vector<std::int16_t> RecordedOutput(const std::filesystem::path& file, float volume) {
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        TempResources resources;
        ClosesAudio closes;
        Audio::Open("disk");
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        resources.WriteWav("Audio/click", 0.1);
        Scene scene;
        AudioSource& source = scene.CreateObject("Speaker").AddBehaviour<AudioSource>();
        source.SetClip(AudioClip::Load("Audio/click"));
        source.SetVolume(volume);
        source.Play();
        SecondsUntilQuiet(source);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

TEST(AudioOpen, ChosenDriverReceivesTheClipsSamples) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("emoji-trio-audio-out-" + std::to_string(getpid()) + ".raw");
    struct Case {
        float volume;
        bool heard;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        const auto samples = RecordedOutput(file, c.volume);
        EXPECT_FALSE(samples.empty());
        const bool heard = std::any_of(samples.begin(), samples.end(),
                                       [](std::int16_t sample) { return sample != 0; });
        EXPECT_EQ(heard, c.heard) << "volume " << c.volume;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform
