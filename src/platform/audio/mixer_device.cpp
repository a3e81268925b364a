#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Samples per mix: about 23 ms, short enough for a click to follow the tap.
constexpr int kChunkSamples = 1024;

[[noreturn]] void ThrowSdlError(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// SDL reads the driver from its hint, which only audio reads; the opening thread may change it.
void SetDriverHint(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
}

void StartDriver(const std::string& driver) {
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

MixerDevice OpenOn(const std::string& driver) {
    StartDriver(driver);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(why);
    }
    MixerDevice device;
    device.open = true;
    Mix_QuerySpec(&device.format.frequency, &device.format.format, &device.format.channels);
    const char* current = SDL_GetCurrentAudioDriver();
    device.format.silent = current && std::string(current) == "dummy";
    return device;
}

MixerDevice Open(const std::string& driver, const std::function<void()>& beforeOpening) {
    if (beforeOpening) {
        beforeOpening();
    }
    MixerDevice device;
    try {
        device = OpenOn(driver);
    } catch (const std::runtime_error& error) {
        const std::string info =
            std::string("No audio device (") + error.what() + "): playing silently";
        try {
            SetDriverHint("dummy");
            device = OpenOn("dummy");
        } catch (const std::runtime_error& silentError) {
            device.error = std::string("audio not opened, even silently: ") + silentError.what();
        }
        device.info = info;
    }
    // SDL lets go of a thread's error text by itself only on threads it started.
    SDL_TLSCleanup();
    return device;
}

}  // namespace

std::shared_future<MixerDevice> OpenMixerDevice(const std::string& driver,
                                                std::function<void()> beforeOpening) {
    // Above SDL_AUDIODRIVER from the environment, which otherwise wins.
    SetDriverHint(driver.empty() ? SDL_getenv("SDL_AUDIODRIVER") : driver.c_str());
    return std::async(std::launch::async, Open, driver, std::move(beforeOpening)).share();
}

void CloseMixerDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
