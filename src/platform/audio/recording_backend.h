#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

// A backend for tests: it plays nothing and notes what it is asked, one line each: "play
// Audio/click once 1", "play Audio/music loop 0.5", "volume Audio/music 0.25", and "stop
// Audio/music" when a stop cuts a sound short. WAV clips decode at the length their header
// gives (other files do not), and play for that long in game time (Time::time()).
class RecordingBackend : public AudioBackend {
  public:
    const std::vector<std::string>& journal() const { return journal_; }

    std::unique_ptr<Sound> Decode(std::span<const std::uint8_t> bytes) override;
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

  private:
    struct Playing {
        std::string clip;
        double start;
        double length;
        bool loop;
    };

    std::vector<std::string> journal_;
    std::map<int, Playing> channels_;
};

}  // namespace platform
