#include "core/music_server.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/music_playlist.h"
#include "core/progress_store.h"
#include "core/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/store/key_value_store.h"

namespace trio {
namespace {

// The track where the playlist stands. A stored index outside the playlist (a damaged store)
// reads as its first track, which is where SetNextIndexGameMusics starts it again as well.
std::string_view CurrentTrack() {
    const int index = Helper::GetIndexGameMusics();
    const bool inPlaylist = index >= 0 && index < static_cast<int>(SoundClips::GameMusics.size());
    return SoundClips::GameMusics[inPlaylist ? index : 0];
}

// How many times in a row a track plays when its turn comes. A missing clip plays nothing, so
// the next frame moves on from it.
int PlaysInARow(std::string_view track) {
    const auto clip = LoadSoundClip(SoundClips::Music(track));
    return clip && IsLoopedTrack(track) ? DrawLoopedPlays(clip->length()) : 1;
}

}  // namespace

void MusicServer::Wake() {
    source_ = &gameObject().AddBehaviour<platform::AudioSource>();
    subscriptions_.Subscribe(Events::SetMusicActive,
                             Handler::Of<&MusicServer::OnSetMusicActive>(this));
    subscriptions_.Subscribe(Events::PlayMusic, Handler::Of<&MusicServer::OnPlayMusic>(this));
}

void MusicServer::Start() {
    OnPlayMusic(SoundClips::Music(CurrentTrack()));
    active_ = Helper::IsMusicActive();
}

void MusicServer::Frame() {
    // A track that ended, a missing clip and music turned on before any track was set all
    // leave the source quiet.
    if (active_ && !source_->isPlaying()) {
        AudioLooper();
    }
}

void MusicServer::OnSetMusicActive(const MessageArg& value) {
    active_ = value.AsBool();
    Helper::SetMusicActive(active_);
    if (active_) {
        source_->Play();
    } else {
        source_->Stop();
    }
}

void MusicServer::OnPlayMusic(const MessageArg& path) {
    if (!Helper::IsMusicActive()) {
        return;
    }
    source_->SetClip(LoadSoundClip(path));
    source_->Play();
}

void MusicServer::AudioLooper() {
    platform::KeyValueStore& store = ProgressStore::Get();
    std::string_view track = CurrentTrack();
    const int due = store.GetInt(track, 0);
    if (due > 0) {
        store.SetInt(track, due - 1);
    } else {
        Helper::SetNextIndexGameMusics();
        track = CurrentTrack();
        store.SetInt(track, PlaysInARow(track) - 1);
    }
    Play(track);
}

void MusicServer::Play(std::string_view track) {
    source_->SetClip(LoadSoundClip(SoundClips::Music(track)));
    source_->Play();
}

}  // namespace trio
