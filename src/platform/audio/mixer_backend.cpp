#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Samples per mix: about 23 ms, short enough for a click to follow the tap.
constexpr int kChunkSamples = 1024;

class MixerSound : public Sound {
  public:
    MixerSound(Mix_Chunk* chunk, double length) : Sound(length), chunk_(chunk) {}
    ~MixerSound() override { Mix_FreeChunk(chunk_); }

    Mix_Chunk* chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
};

[[noreturn]] void ThrowSdlError(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

void StartDriver(const std::string& driver) {
    if (driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        // Above SDL_AUDIODRIVER from the environment, which otherwise wins.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ThrowSdlError("audio driver not started");
    }
    // Audio started elsewhere (SDL_Init with every subsystem) kept the driver it had.
    const char* current = SDL_GetCurrentAudioDriver();
    if (!driver.empty() && (!current || driver != current) && SDL_AudioInit(driver.c_str()) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ThrowSdlError("audio driver \"" + driver + "\" not started");
    }
}

bool HasChannel(int channel) {
    return channel >= 0 && channel < Mix_AllocateChannels(-1);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

MixerBackend::MixerBackend(const std::string& driver) {
    StartDriver(driver);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(why);
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerSecond_ = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Sound> MixerBackend::Decode(std::span<const std::uint8_t> bytes) {
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        ThrowSdlError("not decoded");
    }
    return std::make_unique<MixerSound>(chunk, static_cast<double>(chunk->alen) / bytesPerSecond_);
}

void MixerBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    // A clip decoded before this backend opened has no chunk of its own here.
    const auto* sound = dynamic_cast<const MixerSound*>(&clip.sound());
    if (!sound) {
        return;
    }
    if (channel >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(channel + 1);
    }
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, sound->chunk(), loop ? -1 : 0) < 0) {
        Log::Error("audio clip \"" + clip.path() + "\" not played: " + Mix_GetError());
    }
}

void MixerBackend::SetVolume(int channel, float volume) {
    if (HasChannel(channel)) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerBackend::Stop(int channel) {
    if (HasChannel(channel)) {
        Mix_HaltChannel(channel);
    }
}

bool MixerBackend::IsPlaying(int channel) const {
    return HasChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace platform
