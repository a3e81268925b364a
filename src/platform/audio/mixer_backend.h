#pragma once

#include <string>

#include "platform/audio/audio_backend.h"

namespace platform {

// The game's real sound: SDL2_mixer on an SDL audio driver, one mixer channel for each channel
// number, allocated as the numbers first play. There is one mixer for the process, so one of
// these at a time; Audio::Open makes it.
class MixerBackend : public AudioBackend {
  public:
    // Opens the device at 44100 Hz, 16-bit stereo, on `driver` (SDL's own choice when empty);
    // throws std::runtime_error with SDL's reason when no device opens.
    explicit MixerBackend(const std::string& driver);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::unique_ptr<Sound> Decode(std::span<const std::uint8_t> bytes) override;
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;

  private:
    // Of the device's format, which decoded chunks share.
    int bytesPerSecond_ = 0;
};

}  // namespace platform
