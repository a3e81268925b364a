#pragma once

#include "core/messanger.h"
#include "core/subscriber.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Loops the sound of a countdown near its end, on an audio source of its own, from
// PlayTimeNearEffect until StopTimeNearEffect. Switching effects off keeps a loop that plays
// going: only the stop message ends it.
class TimeNear : public Subscriber {
  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnSetSoundActive(const MessageArg& value);
    // An effect path below the audio folder, looped if effects are on.
    void PlayTimeNearEffect(const MessageArg& path);
    // Whatever the settings.
    void StopTimeNearEffect(const MessageArg& arg);

    platform::AudioSource* source_ = nullptr;
    // Effects on, as last told; off until the player starts.
    bool active_ = false;
};

}  // namespace trio
