#pragma once

#include <memory>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"

namespace platform {

// Plays a clip from its object, on a channel of its own. Hiding or destroying the object stops
// it; a hidden source does not play.
class AudioSource : public Behaviour {
  public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops the clip that was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    // Counts from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Kept within 0 to 1; a playing clip follows at once.
    void SetVolume(float volume);

    // Plays the clip from its beginning; without a clip nothing plays.
    void Play();
    void Stop();
    // A looping clip plays until stopped, another until its end, as the audio's clock tells it
    // (Audio::Clock): on the scene's clock a run of fixed steps, however fast or slow it goes,
    // hears the same ends at the same frames, and what follows them (the next track's draw from
    // the shared random generator) repeats too.
    bool isPlaying() const;

  protected:
    void Wake() override;
    void OnHidden() override;
    void OnDestroyed() override;

  private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    // From Wake to OnDestroyed; none before.
    int channel_ = -1;
    // On the scene's clock, the time at which the clip playing ends; none while nothing plays.
    std::optional<double> endsAt_;
};

}  // namespace platform
