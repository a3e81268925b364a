/*
 * Runs one looping source from bus messages, with a fixed clip rather than one named by the
 * message. Wake makes the source before it subscribes, so no handler meets a null source. Start
 * takes the effects setting from Helper, and a later switch message updates both copies.
 */
#include "core/walking_effect.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace trio {

void WalkingEffect::Wake() {
    source_ = &gameObject().AddBehaviour<platform::AudioSource>();
    source_->SetLoop(true);
    subscriptions_.Subscribe(Events::SetEffectsActive,
                             Handler::Of<&WalkingEffect::OnSetSoundActive>(this));
    subscriptions_.Subscribe(Events::StopWalkingEffect,
                             Handler::Of<&WalkingEffect::StopWalkingEffect>(this));
    subscriptions_.Subscribe(Events::PlayWalkingEffect,
                             Handler::Of<&WalkingEffect::PlayWalkingEffect>(this));
}

void WalkingEffect::Start() {
    active_ = Helper::IsEffectsActive();
}

void WalkingEffect::OnSetSoundActive(const MessageArg& value) {
    active_ = value.AsBool();
    Helper::SetEffectsActive(active_);
}

void WalkingEffect::StopWalkingEffect(const MessageArg&) {
    source_->Stop();
}

void WalkingEffect::PlayWalkingEffect(const MessageArg&) {
    // A request refused here is not remembered: switching effects on later starts nothing until
    // another play message comes.
    if (!Helper::IsEffectsActive() || !active_) {
        return;
    }
    source_->SetClip(LoadSoundClip(SoundClips::Effect(SoundClips::SmilesRow)));
    source_->Play();
}

}  // namespace trio
