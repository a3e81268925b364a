/*
 * Ties each source to one backend channel: Wake reserves a number, Play, SetVolume and Stop act on
 * it, and OnDestroyed gives it back. Play also notes when the clip ends in scene time, which
 * isPlaying uses instead of the backend on the scene's clock.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

// Which channel numbers belong to a source; a destroyed source's number goes to the next one,
// so the mixer has only as many channels as sources live at once.
std::vector<bool>& ChannelsTaken() {
    static std::vector<bool> taken;
    return taken;
}

// Takes the lowest free number: with 0 and 2 taken it returns 1, with 0 to 2 taken it grows the
// list and returns 3.
int TakeChannel() {
    auto& taken = ChannelsTaken();
    const auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end()) {
        taken.push_back(true);
        return static_cast<int>(taken.size()) - 1;
    }
    *free = true;
    return static_cast<int>(free - taken.begin());
}

}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // While nothing plays the volume is only stored, and the next Play passes it on.
    if (isPlaying()) {
        Audio::backend().SetVolume(channel_, volume_);
    }
}

void AudioSource::Play() {
    if (clip_ && shown()) {
        Audio::backend().Play(channel_, *clip_, loop_, volume_);
        // A 2-second clip started at 10 ends at 12, where isPlaying is already false; a loop's
        // infinity is never reached.
        endsAt_ = loop_ ? std::numeric_limits<double>::infinity() : Time::time() + clip_->length();
    }
}

void AudioSource::Stop() {
    if (channel_ >= 0) {
        Audio::backend().Stop(channel_);
    }
    endsAt_.reset();
}

bool AudioSource::isPlaying() const {
    if (Audio::clock() == Audio::Clock::kScene) {
        return channel_ >= 0 && endsAt_ && Time::time() < *endsAt_;
    }
    return channel_ >= 0 && Audio::backend().IsPlaying(channel_);
}

void AudioSource::Wake() {
    channel_ = TakeChannel();
}

void AudioSource::OnHidden() {
    Stop();
}

void AudioSource::OnDestroyed() {
    // Stops before the number is freed, since the next source to wake may take it.
    Stop();
    ChannelsTaken()[channel_] = false;
    channel_ = -1;
}

}  // namespace platform
