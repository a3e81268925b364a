#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "audio_synth/buffer.h"
#include "audio_synth/ogg_file.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/resources/resources.h"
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

// A tone of `frames` at the mixer's rate, as the game's OGG files are made.
std::string OggTone(std::size_t frames) {
    audio_synth::Stereo tone(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        tone.left[i] = tone.right[i] = 0.25f * static_cast<float>(std::sin(0.06 * i));
    }
    const auto bytes = audio_synth::EncodeOgg(tone, 7);
    return {bytes.begin(), bytes.end()};
}

TEST_F(AudioMixerTest, ClipLengthIsReadFromTheHeader) {
    struct Case {
        std::string path;
        double seconds;
    };
    std::vector<Case> cases;
    struct Wav {
        int rate;
        int channels;
        double seconds;
    };
    for (const Wav wav : {Wav{44100, 2, 0.5}, {22050, 1, 0.25}, {48000, 2, 0.3}, {8000, 1, 1.0}}) {
        const std::string path =
            "Audio/tone" + std::to_string(wav.rate) + "x" + std::to_string(wav.channels);
        resources_.WriteWav(path, wav.seconds, wav.rate, wav.channels);
        cases.push_back({path, wav.seconds});
    }
    // Not a whole number of the encoder's blocks.
    resources_.WriteFile("Audio/music.ogg", OggTone(55125 + 17));
    cases.push_back({"Audio/music", (55125 + 17) / 44100.0});
    // More channels than the mixer takes: the samples never decode, so the length can only have
    // come from the header.
    resources_.WriteWav("Audio/crowd", 0.05, 8000, 300);
    cases.push_back({"Audio/crowd", 0.05});
    LogCapture log;
    for (const Case& c : cases) {
        const auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.path;
    }
    EXPECT_TRUE(log.ErrorLines().empty()) << "nothing is known to be wrong before a play";
}

TEST_F(AudioMixerTest, ClipWhoseSamplesDoNotDecodeSaysSoWhenFirstPlayedAndStaysSilent) {
    resources_.WriteWav("Audio/crowd", 0.05, 8000, 300);
    LogCapture log;
    AudioSource& source = AddSource("Audio/crowd");
    for (int i = 0; i < 2; ++i) {
        source.Play();
        SecondsUntilQuiet(source);
        EXPECT_FALSE(source.isPlaying());
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(log.ErrorLines().size(), 1u) << testing::PrintToString(log.ErrorLines());
    EXPECT_NE(log.ErrorLines()[0].find("audio clip \"Audio/crowd\" not played: not decoded"),
              std::string::npos)
        << log.ErrorLines()[0];
}

TEST_F(AudioMixerTest, BytesOfNoSoundThrowAtOnce) {
    using namespace std::string_view_literals;
    for (const std::string_view bytes : {
             ""sv,
             "OggS and then nothing of use"sv,
             "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0"sv,
             "RIFF\x04\0\0\0WAVEdata\0\0\0\0"sv,
             "just some text"sv,
         }) {
        const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        EXPECT_THROW(Audio::backend().Decode(data), std::runtime_error)
            << testing::PrintToString(bytes);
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

// The longest of the game's built tracks, whose samples take a while to decode.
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

// Polls the way the game's frames do, until the mixer plays `count` channels.
bool WaitUntilMixerPlays(int count, const std::function<void()>& eachFrame) {
    const auto start = Clock::now();
    while (Mix_Playing(-1) < count && Clock::now() - start < std::chrono::seconds(20)) {
        eachFrame();
        Audio::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Mix_Playing(-1) == count;
}

TEST_F(AudioMixerTest, PlayAskedBeforeTheSamplesAreDecodedStartsOnceTheyAre) {
    resources_.WriteFile("Audio/music.ogg", LongestBuiltTrack());
    AudioSource& source = AddSource("Audio/music");
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_GT(source.clip()->length(), 30);
    source.SetLoop(true);
    source.Play();
    ASSERT_EQ(Mix_Playing(-1), 0) << "the samples decoded at once";
    source.SetVolume(0.25f);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(WaitUntilMixerPlays(1, [&] { EXPECT_TRUE(source.isPlaying()); }));
    int channel = 0;
    while (!Mix_Playing(channel)) {
        ++channel;
    }
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixerTest, StopBeforeTheSamplesAreDecodedCancelsThePlay) {
    const std::string track = LongestBuiltTrack();
    resources_.WriteFile("Audio/music.ogg", track);
    AudioSource& stopped = AddSource("Audio/music");
    AudioSource& played = AddSource("Audio/music");
    stopped.Play();
    ASSERT_EQ(Mix_Playing(-1), 0) << "the samples decoded at once";
    stopped.Stop();
    EXPECT_FALSE(stopped.isPlaying());
    played.Play();
    ASSERT_TRUE(WaitUntilMixerPlays(1, [] {}));
    EXPECT_TRUE(played.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());

    // Closing waits for a decoding still under way, whose clip goes after the mixer.
    resources_.WriteFile("Audio/other.ogg", track);
    const auto other = AudioClip::Load("Audio/other");
    Audio::Close();
    EXPECT_NE(other, nullptr);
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
