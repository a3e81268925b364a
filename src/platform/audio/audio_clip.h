#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_backend.h"

namespace platform {

// A sound file of the resources, decoded for the audio backend in place.
class AudioClip {
  public:
    // The clip at a resource path, an OGG or WAV file ("Audio/effects/click"), decoded once and
    // kept for the run. Null when it is missing or does not decode: the log says so once for the
    // path, and the game goes on without the sound.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    AudioClip(std::string path, std::unique_ptr<Sound> sound)
        : path_(std::move(path)), sound_(std::move(sound)) {}

    const std::string& path() const { return path_; }
    // Seconds.
    double length() const { return sound_->length(); }
    const Sound& sound() const { return *sound_; }

  private:
    friend class Audio;

    // Clips decoded by one backend mean nothing to the next.
    static void ForgetAll();

    std::string path_;
    std::unique_ptr<Sound> sound_;
};

}  // namespace platform
