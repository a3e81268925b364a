/*
 * Turns a play and a stop message into a loop on one audio source. Waking creates the source
 * before subscribing, because the handlers use it unchecked.
 */
#include "core/looping_effect.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace trio {

void LoopingEffect::Wake() {
    source_ = &gameObject().AddBehaviour<platform::AudioSource>();
    source_->SetLoop(true);
    subscriptions_.Subscribe(Events::SetEffectsActive,
                             Handler::Of<&LoopingEffect::OnSetSoundActive>(this));
    subscriptions_.Subscribe(settings_.play, Handler::Of<&LoopingEffect::OnPlay>(this));
    subscriptions_.Subscribe(settings_.stop, Handler::Of<&LoopingEffect::OnStop>(this));
}

void LoopingEffect::Start() {
    active_ = Helper::IsEffectsActive();
}

void LoopingEffect::OnPlay(const MessageArg& path) {
    // Needs both the stored setting and the last switch message to be on; before Start active_ is
    // false, so nothing plays.
    if (!Helper::IsEffectsActive() || !active_) {
        return;
    }
    // Walking names its effect and ignores the argument; TimeNear leaves it empty and takes the
    // path sent.
    source_->SetClip(LoadSoundClip(
        settings_.effect.empty() ? path : MessageArg(SoundClips::Effect(settings_.effect))));
    source_->Play();
}

void LoopingEffect::OnStop(const MessageArg&) {
    source_->Stop();
}

}  // namespace trio
