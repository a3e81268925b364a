/*
 * Plays requested effects on a single audio source. Wake creates the source before it subscribes,
 * so no handler meets a null one, and Start then takes over the stored setting.
 */
#include "core/effects.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"

namespace trio {

void Effects::Wake() {
    source_ = &gameObject().AddBehaviour<platform::AudioSource>();
    subscriptions_.Subscribe(Events::PlayEffect, Handler::Of<&Effects::OnPlayEffect>(this));
    subscriptions_.Subscribe(Events::SetEffectsActive,
                             Handler::Of<&Effects::OnSetSoundActive>(this));
}

void Effects::Start() {
    active_ = Helper::IsEffectsActive();
}

void Effects::OnPlayEffect(const MessageArg& path) {
    // Both the stored setting and the local flag must be on, so requests before Start are dropped.
    if (!Helper::IsEffectsActive() || !active_) {
        return;
    }
    source_->SetClip(LoadSoundClip(path));
    source_->Play();
}

void Effects::OnSetSoundActive(const MessageArg& value) {
    active_ = value.AsBool();
    Helper::SetEffectsActive(active_);
}

}  // namespace trio
