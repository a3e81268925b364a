#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio_synth/buffer.h"
#include "audio_synth/ogg_file.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/ogg_stream.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

constexpr int kRate = 44100;

// The longest of the game's built tracks: decoded whole, it would take a while to start.
std::string LongestBuiltTrack() {
    std::filesystem::path longest;
    for (const auto& file :
         std::filesystem::directory_iterator(Resources::DefaultRoot() / "Audio/music")) {
        if (file.path().extension() == ".ogg" &&
            (longest.empty() || file.file_size() > std::filesystem::file_size(longest))) {
            longest = file.path();
        }
    }
    EXPECT_FALSE(longest.empty()) << "no music built";
    std::ifstream in(longest, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The longest run of zero samples between the first sound and the last.
std::size_t LongestSilenceWithin(const std::vector<std::int16_t>& samples) {
    const auto first = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](auto s) { return s != 0; });
    std::size_t longest = 0;
    std::size_t run = 0;
    for (auto sample = first; sample < last.base(); ++sample) {
        run = *sample == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// OGG music on the real mixer and SDL's silent driver, streamed as it plays.
class MusicStreamTest : public testing::Test {
  protected:
    void SetUp() override {
        Audio::Open("dummy");
        Audio::WaitUntilOpen();
    }

    AudioSource& AddSource(const std::string& clip, bool loop = false) {
        return AddSpeaker(scene_, clip, loop);
    }

    TempResources resources_;
    ClosesAudio closes_;
    Scene scene_;
};

TEST_F(MusicStreamTest, ALongTrackStartsAtOnceAtItsVolume) {
    resources_.WriteFile("Audio/music.ogg", LongestBuiltTrack());
    AudioSource& source = AddSource("Audio/music", true);
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_GT(source.clip()->length(), 60);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    source.SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(PlayingChannel(), -1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MusicStreamTest, PlaysForItsLengthThenItsChannelStops) {
    resources_.WriteFile("Audio/music.ogg", OggTone(kRate / 5));
    AudioSource& source = AddSource("Audio/music");
    source.Play();
    // A stalled test can only make it seem longer; one mix of samples may go ahead.
    EXPECT_GT(SecondsUntilQuiet(source), 0.2 - 0.05);
    Audio::Update();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Played again, it starts from its beginning.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(SecondsUntilQuiet(source), 0.2 - 0.05);
}

TEST_F(MusicStreamTest, SeveralStreamsPlayTogetherAndOneStopsAlone) {
    resources_.WriteFile("Audio/music.ogg", OggTone(kRate / 10));
    AudioSource& first = AddSource("Audio/music", true);
    AudioSource& second = AddSource("Audio/music", true);
    first.Play();
    second.Play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first.Stop();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MusicStreamTest, ALoopingTrackGoesOnWithNoGapWithoutUpdates) {
    // Ten turns of a tenth of a second, with no Audio::Update: SDL's audio thread alone plays.
    const auto samples = RecordedOutput([](TempResources& resources, Scene& scene) {
        resources.WriteFile("Audio/music.ogg", OggTone(kRate / 10));
        AudioSource& source = scene.CreateObject("Speaker").AddBehaviour<AudioSource>();
        source.SetClip(AudioClip::Load("Audio/music"));
        source.SetLoop(true);
        source.Play();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(source.isPlaying());
    });
    const auto heard = std::count_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    // Stereo: two samples a frame.
    EXPECT_GT(heard, 2 * kRate * 8 / 10);
    EXPECT_LT(LongestSilenceWithin(samples), 8u);
}

// Half a second of noise, which takes many pages of the file, unlike a pure tone.
std::string OggNoise() {
    audio_synth::Stereo noise(kRate / 2);
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> level(-0.25f, 0.25f);
    for (std::size_t i = 0; i < noise.frames(); ++i) {
        noise.left[i] = level(random);
        noise.right[i] = level(random);
    }
    const auto bytes = audio_synth::EncodeOgg(noise, 7);
    return {bytes.begin(), bytes.end()};
}

TEST_F(MusicStreamTest, DamagedTrackPlaysWhatItCanAndNeverHoldsTheMixer) {
    const std::string noise = OggNoise();
    // The headers come first, whatever the samples.
    const std::size_t headers = OggTone(0).size();
    const std::size_t audio = noise.size() - headers;
    std::string overwritten = noise;
    std::fill(overwritten.begin() + headers + audio / 3, overwritten.begin() + headers + audio / 2,
              '\x55');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut_short", noise.substr(0, headers + audio / 2)},
        {"overwritten", overwritten},
        {"no_samples", OggTone(0)},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resources_.WriteFile(std::string("Audio/") + c.name + ".ogg", c.bytes);
        const std::string path = std::string("Audio/") + c.name;
        AudioSource& once = AddSource(path);
        AudioSource& looping = AddSource(path, true);
        ASSERT_NE(once.clip(), nullptr);
        EXPECT_LE(once.clip()->length(), 0.5);
        once.Play();
        looping.Play();
        EXPECT_LT(SecondsUntilQuiet(once), 1.0);
        // A loop of a file whose samples do not decode ends rather than spin the audio thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        looping.Stop();
        EXPECT_FALSE(looping.isPlaying());
    }
    EXPECT_TRUE(log.ErrorLines().empty()) << testing::PrintToString(log.ErrorLines());
}

TEST(SilentMusicTest, CountsItsSamplesToItsEndAndGivesOnlySilence) {
    const std::string tone = OggTone(kRate / 5);
    const DeviceFormat silent{kRate, AUDIO_S16SYS, 2, true};
    // A tenth of a second of stereo 16-bit samples.
    std::vector<std::uint8_t> out(kRate / 10 * 4, 0xff);
    OggStream once(std::make_shared<const OggBytes>(tone.begin(), tone.end()), false, silent);
    once.Read(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(std::ranges::all_of(out, [](std::uint8_t byte) { return byte == 0; }));
    EXPECT_FALSE(once.finished());
    once.Read(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(once.finished());

    OggStream looping(std::make_shared<const OggBytes>(tone.begin(), tone.end()), true, silent);
    for (int i = 0; i < 5; ++i) {
        looping.Read(out.data(), static_cast<int>(out.size()));
    }
    EXPECT_FALSE(looping.finished());
}

}  // namespace
}  // namespace platform
