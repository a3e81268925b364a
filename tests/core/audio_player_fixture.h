#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/messanger.h"
#include "core/progress_store.h"
#include "core/sound_clips.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/recording_backend.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/store/key_value_store.h"

namespace trio {

using Journal = std::vector<std::string>;

// The sound players of a fresh install on the recording backend, which notes what they play and
// stop, with WAV clips of the test's own in place of the game's resources.
class AudioPlayerTest : public testing::Test {
  protected:
    static constexpr float kStep = 0.1f;
    // Long tracks need only a few samples a second.
    static constexpr int kTrackRate = 1000;

    void SetUp() override {
        Messanger::Clear();
        ProgressStore::Use(&store_);
        auto backend = std::make_unique<platform::RecordingBackend>();
        backend_ = backend.get();
        platform::Audio::SetBackend(std::move(backend));
    }
    void TearDown() override {
        Messanger::Clear();
        ProgressStore::Use(nullptr);
    }

    template <class Player, class... Arguments>
    Player& AddPlayer(Arguments&&... arguments) {
        return scene_.CreateObject("Player").AddBehaviour<Player>(
            std::forward<Arguments>(arguments)...);
    }

    // Every track of the playlist, each `seconds` long.
    void WriteTracks(double seconds) {
        for (std::string_view track : SoundClips::GameMusics) {
            WriteTrack(track, seconds);
        }
    }
    void WriteTrack(std::string_view track, double seconds) {
        resources_.WriteWav("Audio/" + SoundClips::Music(track), seconds, kTrackRate);
    }
    void WriteEffect(std::string_view name, double seconds) {
        resources_.WriteWav("Audio/" + SoundClips::Effect(name), seconds);
    }

    void RunFrame() { scene_.RunFrame(kStep); }
    // Runs frames until `seconds` of game time have passed.
    void Advance(double seconds) {
        const double end = platform::Time::time() + seconds;
        while (platform::Time::time() + 1e-9 < end) {
            RunFrame();
        }
    }
    const Journal& journal() const { return backend_->journal(); }

    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
    platform::TempResources resources_;
    platform::ClosesAudio closes_;
    platform::Scene scene_;
    platform::RecordingBackend* backend_ = nullptr;
};

}  // namespace trio
