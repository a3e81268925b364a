#pragma once

#include <vector>

#include "core/messanger.h"
#include "platform/scene/behaviour.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Plays the one-shot sound effects that the game asks for with PlayEffect, on an audio source
// of its own: one effect at a time, a new one cutting off the one before.
class Effects : public platform::Behaviour {
  public:
    // Its bus subscriptions, in the order made: PlayEffect, then SetEffectsActive.
    const std::vector<Subscription>& subscriptions() const { return subscriptions_; }

  protected:
    void Wake() override;
    void Start() override;
    void OnDestroyed() override;

  private:
    // An effect path below the audio folder; with effects off nothing is loaded or played.
    void OnPlayEffect(const MessageArg& path);
    // A boolean: effects on or off, which is stored for the whole game.
    void OnSetSoundActive(const MessageArg& value);

    platform::AudioSource* source_ = nullptr;
    // Effects on, as last told; off until the player starts.
    bool active_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace trio
