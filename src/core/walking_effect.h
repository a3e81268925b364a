#pragma once

#include <vector>

#include "core/messanger.h"
#include "platform/scene/behaviour.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Loops the sound of the survival game's moving rows, on an audio source of its own, from
// PlayWalkingEffect until StopWalkingEffect. Switching effects off keeps a loop that plays going:
// only the stop message ends it.
class WalkingEffect : public platform::Behaviour {
  public:
    // Its bus subscriptions, in the order made: SetEffectsActive, StopWalkingEffect, then
    // PlayWalkingEffect.
    const std::vector<Subscription>& subscriptions() const { return subscriptions_; }

  protected:
    void Wake() override;
    void Start() override;
    void OnDestroyed() override;

  private:
    void OnSetSoundActive(const MessageArg& value);
    // Whatever the settings.
    void StopWalkingEffect(const MessageArg& arg);
    // Loops the rows' sound if effects are on; the argument is not read.
    void PlayWalkingEffect(const MessageArg& arg);

    platform::AudioSource* source_ = nullptr;
    // Effects on, as last told; off until the player starts.
    bool active_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace trio
