#include "platform/audio/audio.h"

#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_backend.h"

namespace platform {
namespace {

// The backend while audio is closed.
class ClosedBackend : public AudioBackend {
  public:
    // Decoding has no silent result to give, so it throws, while the playback calls do nothing.
    std::unique_ptr<Sound> Decode(std::span<const std::uint8_t>) override {
        throw std::runtime_error("audio is not open");
    }
    void Play(int, const AudioClip&, bool, float) override {}
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
};

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> current;
    return current;
}

}  // namespace

void Audio::Open(const std::string& driver) {
    // The old backend is destroyed before the new one is constructed; if that throws, audio stays
    // closed.
    Close();
    SetBackend(std::make_unique<MixerBackend>(driver));
}

void Audio::WaitUntilOpen() {
    backend().WaitUntilOpen();
}

namespace {

Audio::Clock& CurrentClock() {
    static Audio::Clock clock = Audio::Clock::kDevice;
    return clock;
}

}  // namespace

void Audio::SetClock(Clock clock) {
    CurrentClock() = clock;
}

Audio::Clock Audio::clock() {
    return CurrentClock();
}

void Audio::Close() {
    SetBackend(nullptr);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Clips go first: their samples belong to the backend that decoded them.
    AudioClip::ForgetAll();
    Current() = std::move(backend);
}

AudioBackend& Audio::backend() {
    // The reference is good only until the backend is next replaced.
    static ClosedBackend closed;
    return Current() ? *Current() : closed;
}

void Audio::Update() {
    backend().Update();
}

}  // namespace platform
