#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioSource;
class Scene;

// A resource folder of the test's own, put in place of the resource root while it lives.
class TempResources {
  public:
    TempResources();
    ~TempResources();
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // A 16-bit PCM WAV file at the resource path ("Audio/click" is Audio/click.wav): a square
    // wave of `seconds`, loud enough to find in the output.
    void WriteWav(const std::string& path, double seconds, int rate = 22050, int channels = 1);
    void WriteFile(const std::string& name, std::string_view bytes);

  private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

// Closes the audio when it goes; a test holds it before its scene, so that the scene's sources
// go first.
struct ClosesAudio {
    ClosesAudio() = default;
    ~ClosesAudio();
    ClosesAudio(const ClosesAudio&) = delete;
    ClosesAudio& operator=(const ClosesAudio&) = delete;
};

// An OGG Vorbis tone of `frames` at the mixer's rate, as the game's music files are made; loud
// enough all through that a gap in it shows as a run of zero samples.
std::string OggTone(std::size_t frames);

// Seconds of wall time until the source stops playing, at most `limit`.
double SecondsUntilQuiet(const AudioSource& source, double limit = 5);
// A new object of `scene` with an audio source playing the clip at `clip`, looping if asked.
AudioSource& AddSpeaker(Scene& scene, const std::string& clip, bool loop = false);
// Polls the way the game's frames do (`eachFrame`, then Audio::Update) until the mixer plays
// `count` channels, for at most 20 seconds; whether it came to play them.
bool WaitUntilMixerPlays(
    int count, const std::function<void()>& eachFrame = [] {});
// The first mixer channel that plays, or -1.
int PlayingChannel();

// The 16-bit samples that reach SDL's "disk" driver, which takes them as a sound card would,
// while `play` plays on the real mixer opened on it, with resources of its own.
std::vector<std::int16_t> RecordedOutput(const std::function<void(TempResources&, Scene&)>& play);

}  // namespace platform
