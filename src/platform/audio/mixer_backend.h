#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_device.h"
#include "platform/audio/ogg_stream.h"

namespace platform {

class MixerSamples;

// The game's real sound: SDL2_mixer on an SDL audio driver, one mixer channel for each channel
// number, allocated as the numbers first play. There is one mixer for the process, so one of
// these at a time; Audio::Open makes it.
//
// The device opens on a thread of its own while the game goes on. An OGG file streams: its
// bytes are kept and decoded a piece at a time as it plays, fed into its channel from SDL's
// audio thread. A WAV whose header gives its length decodes whole on a worker thread once the
// device is open; on a device that plays to no one (SDL's "dummy" driver) it decodes nothing and
// plays silence for its length. A play asked for before the device is open or its samples are
// ready waits for them, counting as playing, and starts on the first call on its channel or
// Update after.
class MixerBackend : public AudioBackend {
  public:
    // Starts opening the device on `driver` (SDL's own choice when empty; see OpenMixerDevice,
    // which gets `beforeOpening`) and returns at once.
    explicit MixerBackend(const std::string& driver, std::function<void()> beforeOpening = {});
    // Waits for an opening still under way, then closes the device.
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::unique_ptr<Sound> Decode(std::span<const std::uint8_t> bytes) override;
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    // Also stops the channels of streams that ended, and says in the log how the opening went.
    void Update() override;
    void WaitUntilOpen() override;

  private:
    // A play asked for before it could start.
    struct Request {
        // The clip's sound, decoded whole or streamed; gone with its clip, and the play with it.
        std::weak_ptr<MixerSamples> samples;
        std::weak_ptr<const OggBytes> music;
        bool streamed;
        std::string path;
        double seconds;
        bool loop;
        float volume;
    };

    // The device once the opening is over, null before; the first call to see it over logs what
    // the opening had to say.
    const MixerDevice* Opened() const;
    bool IsOpen() const;
    // The channel's request while it cannot start; once it can, it starts and this is null.
    Request* Waiting(int channel) const;
    void Start(int channel, const Request& request, const std::shared_ptr<MixerSamples>& samples,
               const MixerDevice& device) const;
    void StartStream(int channel, const Request& request, std::shared_ptr<const OggBytes> music,
                     const MixerDevice& device) const;
    // A looping chunk of silence, made on first need: a streaming channel plays it, its samples
    // replaced by the stream's as they are mixed, and so does a clip on a silent device.
    Mix_Chunk* Carrier(const MixerDevice& device) const;
    // Stops what the channel plays, and lets go of its stream.
    void Halt(int channel) const;

    std::shared_future<MixerDevice> device_;
    mutable bool deviceLogged_ = false;
    // Mutable because IsPlaying starts a ready request too: the channel goes on counting as
    // playing, now with its samples.
    mutable std::map<int, Request> requests_;
    // The stream each channel plays; SDL's audio thread reads it until its channel is halted.
    mutable std::map<int, std::unique_ptr<OggStream>> streams_;
    // Carrier's samples.
    mutable std::vector<std::uint8_t> carrierSilence_;
    mutable Mix_Chunk* carrier_ = nullptr;
    // The decodings begun: the workers decode for the open device, so it waits for them to close.
    std::vector<std::weak_ptr<MixerSamples>> decodings_;
};

}  // namespace platform
