#include "platform/audio/audio_clip.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

// Every path asked for, in its resources folder, with its clip or, when it failed, null: a failure
// is logged only once.
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Loaded() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    auto [entry, isNew] =
        Loaded().try_emplace(Resources::Root().string() + '\n' + std::string(path));
    if (!isNew) {
        return entry->second;
    }
    try {
        const auto bytes = Resources::LoadBytes(path, {".ogg", ".wav"});
        entry->second =
            std::make_shared<AudioClip>(std::string(path), Audio::backend().Decode(bytes));
    } catch (const std::runtime_error& error) {
        Log::Error("audio clip \"" + std::string(path) + "\" not loaded: " + error.what());
    }
    return entry->second;
}

void AudioClip::ForgetAll() {
    Loaded().clear();
}

}  // namespace platform
