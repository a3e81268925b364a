/*
 * Stands in for an audio device by writing each request to a text journal and keeping, for each
 * channel, the clip, its length and the game time it began. Whether a channel plays is worked out
 * from these when asked, so nothing has to tick, and Stop and SetVolume write a line only while
 * that answer is yes.
 */
#include "platform/audio/recording_backend.h"

#include <SDL.h>

#include <sstream>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

std::unique_ptr<Sound> RecordingBackend::Decode(std::span<const std::uint8_t> bytes) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    // SDL's WAV reader needs no audio device.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                        &format, &samples, &size)) {
        throw std::runtime_error(std::string("not decoded: ") + SDL_GetError());
    }
    // Only the byte count matters from here on, so the samples go back to SDL at once.
    SDL_FreeWAV(samples);
    // At 44100 Hz, 2 channels and 16 bits this is 176400 bytes a second, so 352800 bytes of
    // samples last 2 s.
    const int bytesPerSecond = format.freq * format.channels * SDL_AUDIO_BITSIZE(format.format) / 8;
    return std::make_unique<Sound>(static_cast<double>(size) / bytesPerSecond);
}

void RecordingBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    journal_.push_back("play " + clip.path() + (loop ? " loop " : " once ") + Number(volume));
    channels_[channel] = {clip.path(), Time::time(), clip.length(), loop};
}

void RecordingBackend::SetVolume(int channel, float volume) {
    if (IsPlaying(channel)) {
        journal_.push_back("volume " + channels_.at(channel).clip + " " + Number(volume));
    }
}

void RecordingBackend::Stop(int channel) {
    if (IsPlaying(channel)) {
        journal_.push_back("stop " + channels_.at(channel).clip);
    }
    // A clip that has run out is erased too, with no line in the journal.
    channels_.erase(channel);
}

bool RecordingBackend::IsPlaying(int channel) const {
    const auto found = channels_.find(channel);
    if (found == channels_.end()) {
        return false;
    }
    const Playing& playing = found->second;
    return playing.loop || Time::time() - playing.start < playing.length;
}

}  // namespace platform
