#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class AudioClip;

// A clip's samples as a backend decoded them for its own playing.
class Sound {
  public:
    explicit Sound(double length) : length_(length) {}
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Seconds.
    double length() const { return length_; }

  private:
    double length_;
};

// Where the audio sources' sounds go: the mixer in the game, a recording in tests. Each source
// has a channel of its own, numbered from 0; a channel plays one sound at a time.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // The sound of a clip file's bytes (OGG or WAV); throws std::runtime_error when they do not
    // decode. Its samples may go on decoding after it returns, its length known already.
    virtual std::unique_ptr<Sound> Decode(std::span<const std::uint8_t> bytes) = 0;
    // Plays the clip on the channel from its beginning, in place of what the channel played; a
    // looping clip plays until stopped. Volume is from 0 to 1. A clip whose samples are still
    // decoding counts as playing from now, and is heard once they are ready.
    virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Once in a while (each frame, or at least every tenth of a second: sounds play on without
    // it): starts what was asked to play before its samples or the device were ready.
    virtual void Update() {}
    // Waits until the sound device is open, or known not to open.
    virtual void WaitUntilOpen() {}
};

}  // namespace platform
