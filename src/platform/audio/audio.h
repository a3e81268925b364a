#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace platform {

// The game's sound output: one backend for the process, through which every clip decodes and
// every source plays. Until Open (or SetBackend) nothing decodes and nothing plays.
class Audio {
  public:
    Audio() = delete;

    // Opens the sound device through SDL2_mixer on SDL's audio driver `driver` ("disk", ...), or
    // on SDL's own choice when empty (which SDL_AUDIODRIVER may name). It returns at once, the
    // device opening on a thread of its own: clips decode and sources play meanwhile, heard once
    // it is open. Without a device the game plays silently on the "dummy" driver, which the log
    // says once: sources still play for their length, so the game runs the same with or without
    // sound, but music, which nobody hears there, is not decoded.
    static void Open(const std::string& driver = {});
    // Waits until the device that Open asked for is open (or known not to open), and its line,
    // if any, is in the log.
    static void WaitUntilOpen();
    // Stops every sound and closes the device; opened again, clips decode anew.
    static void Close();

    // Puts `backend` in place of the current one (a recording one in tests); null closes. The
    // clips decoded so far are forgotten, and so are the paths that failed.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();

    // How a playing source learns that its clip has ended: from the sound device, as it takes
    // the samples (a window's run, in step with the clock), or from the scene's time (a run of
    // fixed steps, which goes faster or slower than the device but must hear every end at the
    // same frame to repeat exactly). The device's until told otherwise.
    enum class Clock { kDevice, kScene };
    static void SetClock(Clock clock);
    static Clock clock();

    // Once a frame, after the scene's (a frame loop that sleeps calls it at least every tenth of
    // a second; what plays goes on meanwhile): starts the sounds asked for before their samples
    // were decoded or the device was open.
    static void Update();
};

}  // namespace platform
