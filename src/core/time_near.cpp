/*
 * Plays and stops one looping source in answer to bus messages. Wake makes the source before it
 * subscribes, so the handlers can use it without a null check. The effects switch is kept both
 * here and in Helper, and a loop starts when both say on.
 */
#include "core/time_near.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace trio {

void TimeNear::Wake() {
    source_ = &gameObject().AddBehaviour<platform::AudioSource>();
    source_->SetLoop(true);
    subscriptions_.Subscribe(Events::SetEffectsActive,
                             Handler::Of<&TimeNear::OnSetSoundActive>(this));
    subscriptions_.Subscribe(Events::PlayTimeNearEffect,
                             Handler::Of<&TimeNear::PlayTimeNearEffect>(this));
    subscriptions_.Subscribe(Events::StopTimeNearEffect,
                             Handler::Of<&TimeNear::StopTimeNearEffect>(this));
}

void TimeNear::Start() {
    active_ = Helper::IsEffectsActive();
}

void TimeNear::OnSetSoundActive(const MessageArg& value) {
    active_ = value.AsBool();
    Helper::SetEffectsActive(active_);
}

void TimeNear::PlayTimeNearEffect(const MessageArg& path) {
    // Before Start has run active_ is false, so an early play message is dropped, not queued.
    if (!Helper::IsEffectsActive() || !active_) {
        return;
    }
    source_->SetClip(LoadSoundClip(path));
    source_->Play();
}

void TimeNear::StopTimeNearEffect(const MessageArg&) {
    source_->Stop();
}

}  // namespace trio
