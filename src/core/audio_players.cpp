/*
 * Creates the sound players and offers two helpers around them: one turns a message's path into a
 * clip, the other requests an effect over the message bus, so callers need no pointer to a player.
 */
#include "core/audio_players.h"

#include <string>

#include "core/effects.h"
#include "core/looping_effect.h"
#include "core/messanger.h"
#include "core/music_server.h"
#include "core/sound_clips.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/scene.h"

namespace trio {

void AddAudioPlayers(platform::GameObject& parent) {
    platform::Scene& scene = parent.scene();
    scene.CreateObject("MusicServer", &parent).AddBehaviour<MusicServer>();
    scene.CreateObject("Effects", &parent).AddBehaviour<Effects>();
    scene.CreateObject("TimeNear", &parent).AddBehaviour<LoopingEffect>(LoopingEffect::TimeNear);
    scene.CreateObject("WalkingEffect", &parent)
        .AddBehaviour<LoopingEffect>(LoopingEffect::Walking);
}

std::shared_ptr<const platform::AudioClip> LoadSoundClip(const MessageArg& path) {
    if (path.IsNull()) {
        return nullptr;
    }
    // Folder and path are joined with nothing between them, so the folder must bring its own
    // slash.
    return platform::AudioClip::Load(std::string(SoundClips::Folder) + path.AsText());
}

// The message carries the path that SoundClips makes of the name, not the bare name.
void PlayEffect(std::string_view effect) {
    Messanger::SendMessage(Events::PlayEffect, SoundClips::Effect(effect));
}

}  // namespace trio
