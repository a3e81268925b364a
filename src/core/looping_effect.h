#pragma once

#include <string_view>

#include "core/events.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "core/subscriber.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Loops one effect on an audio source of its own, from its play message until its stop message:
// the countdown's time-near sound and the survival rows' walking sound. Switching effects off
// keeps a loop that plays going (only the stop message ends it) and stops new ones; the switch
// itself is stored by the effects player.
class LoopingEffect : public Subscriber {
  public:
    struct Settings {
        Events play;
        Events stop;
        // The effect's name; empty when the play message carries the effect's path.
        std::string_view effect;
    };
    // The countdown near its end: the path comes with PlayTimeNearEffect.
    static constexpr Settings TimeNear = {
        Events::PlayTimeNearEffect, Events::StopTimeNearEffect, {}};
    // The survival game's moving rows.
    static constexpr Settings Walking = {Events::PlayWalkingEffect, Events::StopWalkingEffect,
                                         SoundClips::SmilesRow};

    explicit LoopingEffect(Settings settings) : settings_(settings) {}

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnSetSoundActive(const MessageArg& value) { active_ = value.AsBool(); }
    // Loops the effect if effects are on.
    void OnPlay(const MessageArg& path);
    // Whatever the settings.
    void OnStop(const MessageArg& arg);

    Settings settings_;
    platform::AudioSource* source_ = nullptr;
    // Effects on, as last told; off until the player starts.
    bool active_ = false;
};

}  // namespace trio
