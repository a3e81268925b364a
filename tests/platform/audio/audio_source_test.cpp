/*
 * Plays clips through sources in a scene and reads the recording backend's journal to see what
 * reached it. Time is the scene's game time, moved on by running frames, so the tests do not wait
 * for real sound. A journal line gives the action and the clip, then once or loop and the volume
 * for a play, or the new volume for a change. The tests compare whole journals, so an extra call
 * to the backend fails them too.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/recording_backend.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

constexpr double kClickLength = 0.25;
constexpr double kMusicLength = 1.0;

class AudioSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move, since Audio owns the backend from the next line on. The pointer
        // is good only while that backend stays set.
        backend_ = backend.get();
        Audio::SetBackend(std::move(backend));
        resources_.WriteWav("Audio/click", kClickLength);
        resources_.WriteWav("Audio/music", kMusicLength);
    }

    AudioSource& AddSource(const std::string& clip, GameObject* parent = nullptr) {
        auto& source = scene_.CreateObject("Speaker", parent).AddBehaviour<AudioSource>();
        source.SetClip(AudioClip::Load(clip));
        return source;
    }
    // Runs frames until `seconds` of game time have passed.
    void Advance(double seconds) {
        const double end = Time::time() + seconds;
        // Whole frames of 0.05 s are run, so the time reached can pass the end by up to a frame.
        while (Time::time() < end) {
            scene_.RunFrame(0.05f);
        }
    }

    TempResources resources_;
    ClosesAudio closes_;
    // Declared after the audio guard, so the scene and its sources are destroyed before audio
    // closes.
    Scene scene_;
    RecordingBackend* backend_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysTheClipForItsLength) {
    AudioSource& source = AddSource("Audio/click");
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 0.2 s of the clip's 0.25 s; the next step brings it to about 0.3 s, past the end.
    Advance(kClickLength * 0.8);
    EXPECT_TRUE(source.isPlaying());
    Advance(kClickLength * 0.4);
    EXPECT_FALSE(source.isPlaying());
    // A clip that runs out by itself leaves no stop in the journal.
    EXPECT_EQ(backend_->journal(), Journal{"play Audio/click once 1"});
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource& source = AddSource("Audio/click");
    source.Play();
    Advance(kClickLength * 0.6);
    source.Play();
    // Together the two steps are 0.3 s, longer than the clip, so it can still be playing only if
    // the second Play began again from zero.
    Advance(kClickLength * 0.6);
    EXPECT_TRUE(source.isPlaying());
    // Restarting shows as a second play, with no stop between.
    EXPECT_EQ(backend_->journal(), (Journal{"play Audio/click once 1", "play Audio/click once 1"}));
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    AudioSource& source = AddSource("Audio/click");
    source.SetLoop(true);
    source.Play();
    Advance(kClickLength * 3);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(backend_->journal(), (Journal{"play Audio/click loop 1", "stop Audio/click"}));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    LogCapture log;
    AudioSource& none = AddSource("Audio/missing");
    AudioSource& missing = AddSource("Audio/missing");
    EXPECT_EQ(missing.clip(), nullptr);
    none.SetClip(nullptr);
    none.Play();
    missing.Play();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_FALSE(missing.isPlaying());
    EXPECT_TRUE(backend_->journal().empty());
    // Both loads asked for the same missing path, which is logged once, and playing without a clip
    // adds no error.
    EXPECT_EQ(log.ErrorLines().size(), 1u);
}

TEST_F(AudioSourceTest, HidingOrDestroyingStops) {
    struct Case {
        const char* name;
        // What the case does to the source or the objects around it; each takes the same arguments
        // so that one loop can run them all.
        std::function<void(Scene&, GameObject& parent, AudioSource&)> act;
    };
    const Case cases[] = {
        {"object hidden",
         [](Scene&, GameObject&, AudioSource& s) { s.gameObject().SetActive(false); }},
        {"parent hidden",
         [](Scene&, GameObject& parent, AudioSource&) { parent.SetActive(false); }},
        {"object destroyed",
         [](Scene& scene, GameObject&, AudioSource& s) { scene.Destroy(s.gameObject()); }},
        {"source destroyed", [](Scene& scene, GameObject&, AudioSource& s) { scene.Destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene_.CreateObject("Room");
        AudioSource& source = AddSource("Audio/music", &parent);
        // Looping, so the clip cannot end by itself and a stop must come from the case's action.
        source.SetLoop(true);
        source.Play();
        // The journal goes on growing through the cases, so only the entries after this point
        // belong to the action.
        const auto played = backend_->journal().size();
        c.act(scene_, parent, source);
        // A frame is run before looking, so that a stop made while the frame runs counts as well
        // as one made at once.
        scene_.RunFrame(0.05f);
        EXPECT_EQ(Journal(backend_->journal().begin() + played, backend_->journal().end()),
                  Journal{"stop Audio/music"});
        // Clears the room for the next case, after the journal has been compared, so that nothing
        // this causes is counted.
        scene_.Destroy(parent);
        scene_.RunFrame(0.05f);
    }
}

TEST_F(AudioSourceTest, HiddenSourceDoesNotPlay) {
    AudioSource& source = AddSource("Audio/click");
    source.gameObject().SetActive(false);
    // A hidden source drops the request and does not keep it for later, as the check after showing
    // it confirms.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Shown again, it stays quiet until told to play.
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend_->journal().empty());
}

TEST_F(AudioSourceTest, VolumeStaysWithinRangeAndReachesAPlayingClip) {
    AudioSource& source = AddSource("Audio/music");
    struct Case {
        float asked;
        float kept;
    };
    // Values outside 0 to 1 are moved to the nearest end: 1.5 is kept as 1, and -0.5 as 0.
    for (const Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}}) {
        source.SetVolume(c.asked);
        EXPECT_EQ(source.volume(), c.kept) << c.asked;
    }
    source.SetVolume(0.5f);
    source.Play();
    source.SetVolume(0.25f);
    // The volumes set before Play leave no entries of their own; the last of them, 0.5, goes out
    // with the play. Only the change made during play is sent separately.
    EXPECT_EQ(backend_->journal(),
              (Journal{"play Audio/music once 0.5", "volume Audio/music 0.25"}));
}

TEST_F(AudioSourceTest, SourcesPlayTogetherOnChannelsOfTheirOwn) {
    AudioSource& click = AddSource("Audio/click");
    AudioSource& music = AddSource("Audio/music");
    music.Play();
    click.Play();
    // 0.3 s is past the click's 0.25 s but well within the music's one second.
    Advance(kClickLength * 1.2);
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace platform
