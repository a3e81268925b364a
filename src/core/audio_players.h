#pragma once

#include <memory>
#include <string_view>

#include "core/message_arg.h"

namespace platform {
class AudioClip;
class GameObject;
}  // namespace platform

namespace trio {

// The game's four sound players, each on an object of its own below `parent` and named after it,
// in the order they join the bus: MusicServer, Effects, TimeNear, WalkingEffect.
void AddAudioPlayers(platform::GameObject& parent);

// The clip of a sound path below the audio folder ("effects/click"), or null for a null path and
// for a clip that is missing (which the log says once for the path). A path that is not a text
// throws MessageArgError, so a message with the wrong kind of argument fails in its handler.
std::shared_ptr<const platform::AudioClip> LoadSoundClip(const MessageArg& path);

// Asks the effects player for the effect of that name (one of SoundClips' effects, "click").
void PlayEffect(std::string_view effect);

}  // namespace trio
