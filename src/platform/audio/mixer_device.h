#pragma once

#include <functional>
#include <future>
#include <string>

#include "platform/audio/ogg_stream.h"

namespace platform {

// What opening the sound device came to.
struct MixerDevice {
    // Open, perhaps on the silent "dummy" driver; when not, nothing plays.
    bool open = false;
    DeviceFormat format;
    // Lines for the game's log, which the game's thread writes: information when the game plays
    // silently, an error when not even that opened.
    std::string info;
    std::string error;
};

// Opens SDL2_mixer at 44100 Hz, 16-bit stereo, on SDL's audio driver `driver` (SDL's own choice
// when empty, which SDL_AUDIODRIVER may name) on a thread of its own, since finding that a
// machine has no sound card can take a tenth of a second. Without a device there, it opens on
// "dummy". `beforeOpening`, when given, runs first on that thread (tests hold the opening with
// it). Until the result is ready the game's thread calls no mixer or audio function of SDL's.
std::shared_future<MixerDevice> OpenMixerDevice(const std::string& driver,
                                                std::function<void()> beforeOpening);
// Closes the device that OpenMixerDevice opened.
void CloseMixerDevice();

}  // namespace platform
