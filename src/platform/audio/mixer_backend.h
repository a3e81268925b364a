#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

class MixerSamples;

// The game's real sound: SDL2_mixer on an SDL audio driver, one mixer channel for each channel
// number, allocated as the numbers first play. There is one mixer for the process, so one of
// these at a time; Audio::Open makes it.
//
// An OGG or WAV whose header gives its length decodes on a worker thread, so that the game goes
// on meanwhile; a play asked for before its samples are ready waits for them, counting as
// playing, and starts on the first call on its channel or Update after they are.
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
    void Update() override;

  private:
    // A play asked for while its samples were decoding.
    struct Request {
        // Gone with its clip, and the play with it.
        std::weak_ptr<MixerSamples> samples;
        std::string path;
        bool loop;
        float volume;
    };

    // The channel's request while its samples are not ready; once they are, it starts and this
    // is null.
    Request* Waiting(int channel) const;

    // Of the device's format, which decoded chunks share.
    int bytesPerSecond_ = 0;
    // Mutable because IsPlaying starts a ready request too: the channel goes on counting as
    // playing, now with its samples.
    mutable std::map<int, Request> requests_;
    // The decodings begun: the workers decode for the open device, so it waits for them to close.
    std::vector<std::weak_ptr<MixerSamples>> decodings_;
};

}  // namespace platform
