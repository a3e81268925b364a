/*
 * Loads clips from temporary files through a recording backend, and checks that a path's outcome,
 * good or bad, is remembered. A loaded clip is handed out again for as long as its backend stays,
 * and a failure is logged once however often it is asked for. A backend has to be set before a
 * clip can load.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/recording_backend.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

class AudioClipTest : public testing::Test {
  protected:
    void SetUp() override { Audio::SetBackend(std::make_unique<RecordingBackend>()); }

    TempResources resources_;
    // Declared after the resources, so it is destroyed first and audio closes while the files
    // still exist.
    ClosesAudio closes_;
};

TEST_F(AudioClipTest, LoadsOnceForTheRun) {
    resources_.WriteWav("Audio/effects/click", 0.25);
    const auto clip = AudioClip::Load("Audio/effects/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "Audio/effects/click");
    EXPECT_NEAR(clip->length(), 0.25, 1e-4);
    // The same object comes back, not an equal copy.
    EXPECT_EQ(AudioClip::Load("Audio/effects/click"), clip);

    // A new backend decodes for itself.
    Audio::SetBackend(std::make_unique<RecordingBackend>());
    const auto again = AudioClip::Load("Audio/effects/click");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, clip);
}

TEST_F(AudioClipTest, FailureGivesNoClipAndOneErrorForThePath) {
    resources_.WriteFile("Audio/broken.wav", "RIFF but not a sound");
    resources_.WriteFile("Audio/empty.ogg", "");
    struct Case {
        std::string path;
        std::string why;
    };
    // Paths carry no extension: the same form finds the .wav and the .ogg. A path that climbs out
    // of the root is refused, which is told apart from not being found.
    const Case cases[] = {
        {"Audio/missing", "not found"},
        {"Audio/broken", "not decoded"},
        {"Audio/empty", "not decoded"},
        {"../Audio/click", "refused"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count below to that case's own errors.
        LogCapture log;
        // Asking three times and finding one line shows that the failure is reported once per
        // path.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(AudioClip::Load(c.path), nullptr) << c.path;
        }
        ASSERT_EQ(log.ErrorLines().size(), 1u) << c.path;
        EXPECT_NE(log.ErrorLines()[0].find("audio clip \"" + c.path + "\" not loaded"),
                  std::string::npos)
            << log.ErrorLines()[0];
        EXPECT_NE(log.ErrorLines()[0].find(c.why), std::string::npos) << log.ErrorLines()[0];
    }
}

TEST_F(AudioClipTest, NothingDecodesWhileAudioIsClosed) {
    resources_.WriteWav("Audio/click", 0.1);
    // The file itself is good, so the closed audio is the only reason left to fail.
    Audio::Close();
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Audio/click"), nullptr);
    EXPECT_TRUE(log.Contains("audio is not open"));
}

}  // namespace
}  // namespace platform
