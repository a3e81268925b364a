#pragma once

#include <string_view>

#include "core/messanger.h"
#include "core/subscriber.h"

namespace platform {
class AudioSource;
}

namespace trio {

// Plays the music playlist (SoundClips::GameMusics) on an audio source of its own, which never
// loops by itself: whenever a track ends the next turn of the playlist comes. Where the playlist
// stands and how many plays each track still has due are kept in the progress store, so the
// music goes on from there in the next run of the game.
class MusicServer : public Subscriber {
  protected:
    void Wake() override;
    // Plays the track where the playlist stands once, whatever its plays due, if music is on.
    void Start() override;
    void Frame() override;

  private:
    // A boolean: music on or off. On plays the current track again from its beginning.
    void OnSetMusicActive(const MessageArg& value);
    // A music path below the audio folder, played if music is on; a null path plays nothing.
    void OnPlayMusic(const MessageArg& path);
    // The next turn of the playlist: the current track again while it has plays due, else the
    // next track, with the plays drawn for it.
    void AudioLooper();
    void Play(std::string_view track);

    platform::AudioSource* source_ = nullptr;
    // Music on, as last told; off until the player starts.
    bool active_ = false;
};

}  // namespace trio
