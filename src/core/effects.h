#pragma once

#include "core/messanger.h"
#include "core/subscriber.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Plays the one-shot sound effects that the game asks for with PlayEffect, on an audio source
// of its own: one effect at a time, a new one cutting off the one before.
class Effects : public Subscriber {
  protected:
    void Wake() override;
    void Start() override;

  private:
    // An effect path below the audio folder; with effects off nothing is loaded or played.
    void OnPlayEffect(const MessageArg& path);
    // A boolean: effects on or off, which is stored for the whole game.
    void OnSetSoundActive(const MessageArg& value);

    platform::AudioSource* source_ = nullptr;
    // Effects on, as last told; off until the player starts.
    bool active_ = false;
};

}  // namespace trio
