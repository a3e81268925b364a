#pragma once

#include "core/messanger.h"
#include "core/subscriber.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Loops the sound of the survival game's moving rows, on an audio source of its own, from
// PlayWalkingEffect until StopWalkingEffect. Switching effects off keeps a loop that plays going:
// only the stop message ends it.
class WalkingEffect : public Subscriber {
  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnSetSoundActive(const MessageArg& value);
    // Whatever the settings.
    void StopWalkingEffect(const MessageArg& arg);
    // Loops the rows' sound if effects are on; the argument is not read.
    void PlayWalkingEffect(const MessageArg& arg);

    platform::AudioSource* source_ = nullptr;
    // Effects on, as last told; off until the player starts.
    bool active_ = false;
};

}  // namespace trio
