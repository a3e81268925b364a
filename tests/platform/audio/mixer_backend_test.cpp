/*
 * Plays clips on the real SDL mixer and compares three views of each play: what the source
 * reports, what the mixer's channels do and what is logged. A test writes sound files into its own
 * resource folder, loads them as clips and plays them through sources of a scene. A source counts
 * as playing from the moment it is asked, while its WAV samples may still be decoding, so tests
 * that look at mixer channels wait for them first. The fixture's tests share one way of opening
 * the audio; those of AudioOpen choose the driver themselves.
 */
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

// The real mixer on SDL's "disk" driver, which every machine has: it takes samples as a sound
// card would, so clips decode as for a player who hears them.
class AudioMixerTest : public testing::Test {
  protected:
    // SDL takes the disk driver's output path from the environment while the device opens. The
    // variable therefore has to be set before Open and stay until WaitUntilOpen returns, and it is
    // removed afterwards so that it does not outlast this opening.
    void SetUp() override {
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        Audio::Open("disk");
        Audio::WaitUntilOpen();
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Makes a new root object on each call, so two sources of the same clip are independent. The
    // clip is handed on unchecked; a test that depends on it having loaded asserts that itself.
    AudioSource& AddSource(const std::string& clip) {
        auto& source = scene_.CreateObject("Speaker").AddBehaviour<AudioSource>();
        source.SetClip(AudioClip::Load(clip));
        return source;
    }

    // Members go in reverse order: the scene with its sources, then the audio, and last the folder
    // that the clips were read from.
    TempResources resources_;
    ClosesAudio closes_;
    Scene scene_;
};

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
        // Rate and channel count make the path, as in "Audio/tone44100x2", so no case overwrites
        // another's file.
        const std::string path =
            "Audio/tone" + std::to_string(wav.rate) + "x" + std::to_string(wav.channels);
        resources_.WriteWav(path, wav.seconds, wav.rate, wav.channels);
        cases.push_back({path, wav.seconds});
    }
    // Not a whole number of the encoder's blocks.
    resources_.WriteFile("Audio/music.ogg", OggTone(55125 + 17));
    // 55142 frames at 44100 a second are about 1.2504 seconds.
    cases.push_back({"Audio/music", (55125 + 17) / 44100.0});
    // More channels than the mixer takes: the samples never decode, so the length can only have
    // come from the header.
    resources_.WriteWav("Audio/crowd", 0.05, 8000, 300);
    cases.push_back({"Audio/crowd", 0.05});
    LogCapture log;
    for (const Case& c : cases) {
        const auto clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        // At 44100 frames a second the tolerance of 0.002 seconds is about 88 frames, too little
        // to hide an error of a tenth of a second in any case.
        EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.path;
    }
    EXPECT_TRUE(log.ErrorLines().empty()) << "nothing is known to be wrong before a play";
}

TEST_F(AudioMixerTest, ClipWhoseSamplesDoNotDecodeSaysSoWhenFirstPlayedAndStaysSilent) {
    resources_.WriteWav("Audio/crowd", 0.05, 8000, 300);
    LogCapture log;
    AudioSource& source = AddSource("Audio/crowd");
    // The second round shows that a clip already known to be undecodable is silent again and adds
    // no second error line; the count below stays at one.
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
    // The sv suffix keeps the length of each literal. Without it the view would end at the first
    // zero byte and the two RIFF cases would be cut down to their first few characters.
    for (const std::string_view bytes : {
             ""sv,
             "OggS and then nothing of use"sv,
             "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0"sv,
             "RIFF\x04\0\0\0WAVEdata\0\0\0\0"sv,
             "just some text"sv,
         }) {
        const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        // Goes to the backend directly, because AudioClip::Load turns the same failure into a null
        // clip and a log line.
        EXPECT_THROW(Audio::backend().Decode(data), std::runtime_error)
            << testing::PrintToString(bytes);
    }
}

TEST_F(AudioMixerTest, UndecodableClipGivesNoClip) {
    resources_.WriteFile("Audio/broken.ogg", "OggS and then nothing of use");
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
    // Asked for a second time, the clip is null again, but the failure is not logged anew.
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
    // SecondsUntilQuiet also returns when its limit of 5 seconds runs out, so this tells a clip
    // that ended from one that is still playing.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_GT(heard, 0.2 - 0.05);
}

TEST_F(AudioMixerTest, OnTheScenesClockAClipEndsWithTheScenesTimeWhateverTheDeviceDid) {
    resources_.WriteWav("Audio/click", 0.2);
    // The clock belongs to Audio, not to a source, so it is put back at the end of the test.
    Audio::SetClock(Audio::Clock::kScene);
    AudioSource& source = AddSource("Audio/click");
    source.Play();
    // The device is done with the clip long before the scene is: a slow run still hears it.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(source.isPlaying());
    // The clip's 0.2 seconds are 12 frames of 1/60. After 11 frames, about 0.183 seconds, it still
    // plays; after 13, about 0.217, it is over. The twelfth is not checked, since rounding could
    // put it on either side.
    for (int frame = 0; frame < 11; ++frame) {
        scene_.RunFrame(1.0f / 60);
    }
    EXPECT_TRUE(source.isPlaying());
    for (int frame = 0; frame < 2; ++frame) {
        scene_.RunFrame(1.0f / 60);
    }
    EXPECT_FALSE(source.isPlaying());
    Audio::SetClock(Audio::Clock::kDevice);
}

TEST_F(AudioMixerTest, LoopingPlaysPastTheClipsLengthUntilStopped) {
    resources_.WriteWav("Audio/music", 0.05);
    AudioSource& source = AddSource("Audio/music");
    source.SetLoop(true);
    source.Play();
    // Four times the clip's length, so a source that ignored the loop would be done by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixerTest, ChannelsGrowWithTheSourcesAndAreReused) {
    // More than the 8 channels SDL_mixer starts with, so the mixer has to be given more.
    constexpr int kSources = 12;
    // The clip does not loop, so it must be long enough for all twelve plays to overlap.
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
        // The sources already say they play; the mixer's channels start once the samples are
        // decoded.
        EXPECT_TRUE(WaitUntilMixerPlays(kSources));
    };
    playAll();
    // An argument of -1 asks for the number of channels without changing it.
    const int channels = Mix_AllocateChannels(-1);
    EXPECT_GE(channels, kSources);
    // Counts down from the last root, so the index stays valid even if a destroyed root leaves the
    // list at once. The test comes before the decrement, so the unsigned index never wraps inside
    // the loop.
    for (std::size_t i = scene_.RootCount(); i-- > 0;) {
        scene_.Destroy(scene_.Root(i));
    }
    // The channels are expected to be free once a frame has run after the destruction.
    scene_.RunFrame(0.05f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    playAll();
    // Twelve new sources must fit into the channels the first twelve left; a channel leaked by a
    // destroyed source would make this number grow.
    EXPECT_EQ(Mix_AllocateChannels(-1), channels);
}

TEST_F(AudioMixerTest, PlayAskedBeforeTheSamplesAreDecodedStartsOnceTheyAre) {
    // Long enough at a rate of its own that converting it to the device's takes a while.
    resources_.WriteWav("Audio/jingle", 20, 8000, 2);
    AudioSource& source = AddSource("Audio/jingle");
    ASSERT_NE(source.clip(), nullptr);
    source.SetLoop(true);
    source.Play();
    // Guards the test itself: had the samples been ready already, nothing below would exercise a
    // waiting play.
    ASSERT_EQ(Mix_Playing(-1), 0) << "the samples decoded at once";
    // Set while no channel exists yet, so the source has to keep the volume and apply it when the
    // play starts.
    source.SetVolume(0.25f);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(WaitUntilMixerPlays(1, [&] { EXPECT_TRUE(source.isPlaying()); }));
    // A quarter of 128 is 32. The -1 reads the channel's volume and leaves it as it is.
    EXPECT_EQ(Mix_Volume(PlayingChannel(), -1), MIX_MAX_VOLUME / 4);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixerTest, StopBeforeTheSamplesAreDecodedCancelsThePlay) {
    resources_.WriteWav("Audio/jingle", 20, 8000, 2);
    AudioSource& stopped = AddSource("Audio/jingle");
    AudioSource& played = AddSource("Audio/jingle");
    stopped.Play();
    ASSERT_EQ(Mix_Playing(-1), 0) << "the samples decoded at once";
    stopped.Stop();
    EXPECT_FALSE(stopped.isPlaying());
    played.Play();
    // The second source uses the same clip, so its start proves that the samples have arrived. By
    // then a play that was not cancelled would have started too.
    ASSERT_TRUE(WaitUntilMixerPlays(1));
    EXPECT_TRUE(played.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());

    // Closing waits for a decoding still under way, whose clip goes after the mixer.
    resources_.WriteWav("Audio/other", 20, 8000, 2);
    const auto other = AudioClip::Load("Audio/other");
    // The clip is still held here and outlives the mixer. The fixture closes the audio again at
    // the end of the test, so a second Close must do no harm.
    Audio::Close();
    EXPECT_NE(other, nullptr);
}

TEST(AudioOpen, OnTheSilentDriverClipsDecodeNothingAndPlayForTheirLength) {
    TempResources resources;
    ClosesAudio closes;
    Audio::Open("dummy");
    Audio::WaitUntilOpen();
    // Samples that cannot decode: only a decoding would find it out and say so.
    resources.WriteWav("Audio/crowd", 0.3, 8000, 300);
    resources.WriteWav("Audio/loop", 0.05);
    LogCapture log;
    Scene scene;
    AudioSource& once = AddSpeaker(scene, "Audio/crowd");
    AudioSource& looping = AddSpeaker(scene, "Audio/loop", true);
    once.Play();
    looping.Play();
    EXPECT_GT(SecondsUntilQuiet(once), 0.3 - 0.05);
    // More than 0.25 seconds have passed by now, at least five turns of this 0.05 second clip.
    EXPECT_TRUE(looping.isPlaying()) << "past its length until stopped";
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_TRUE(log.ErrorLines().empty()) << testing::PrintToString(log.ErrorLines());
}

TEST(AudioOpen, WithoutADeviceTheGamePlaysSilently) {
    TempResources resources;
    ClosesAudio closes;
    // Captures from before the opening, since the line about the missing device is logged while it
    // is under way.
    LogCapture log;
    Audio::Open("no-such-driver");
    Audio::WaitUntilOpen();
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // beginning of the line.
    EXPECT_EQ(log.Lines()[0].rfind("No audio device (", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("): playing silently"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(log.ErrorLines().empty());
    // The fallback is a real opening on SDL's silent driver, so sources still play and end in
    // time.
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");

    resources.WriteWav("Audio/music", 0.5);
    Scene scene;
    AudioSource& source = scene.CreateObject("Speaker").AddBehaviour<AudioSource>();
    source.SetClip(AudioClip::Load("Audio/music"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioOpen, ChosenDriverReceivesTheClipsSamples) {
    struct Case {
        const char* clip;
        float volume;
        bool heard;
    };
    // Both kinds of clip are tried, WAV and OGG, each at full volume and at none.
    for (const Case c : {Case{"Audio/click", 1.0f, true}, Case{"Audio/click", 0.0f, false},
                         Case{"Audio/music", 1.0f, true}, Case{"Audio/music", 0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.clip << " at volume " << c.volume);
        const auto samples = RecordedOutput([&](TempResources& resources, Scene& scene) {
            EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
            resources.WriteWav("Audio/click", 0.1);
            resources.WriteFile("Audio/music.ogg", OggTone(4410));
            AudioSource& source = scene.CreateObject("Speaker").AddBehaviour<AudioSource>();
            source.SetClip(AudioClip::Load(c.clip));
            source.SetVolume(c.volume);
            source.Play();
            // Recording goes on while this function runs, so it has to stay until the clip has
            // ended.
            SecondsUntilQuiet(source);
        });
        // Samples arrive even at volume 0, as zeros. Without this check a recording that failed
        // would pass for silence.
        EXPECT_FALSE(samples.empty());
        const bool heard = std::any_of(samples.begin(), samples.end(),
                                       [](std::int16_t sample) { return sample != 0; });
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
}  // namespace platform
