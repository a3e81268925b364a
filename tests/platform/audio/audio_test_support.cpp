/*
 * Gives the audio tests their files, their clean-up and ways to observe real playback. The
 * resource helper makes a temporary root and writes sounds into it, while the waiting helpers poll
 * a source or SDL_mixer against a time limit, so a sound that never starts or ends cannot hang a
 * test. RecordedOutput joins these parts: it plays a scene into a file and returns the samples.
 */
#include "platform/audio/audio_test_support.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio_synth/buffer.h"
#include "audio_synth/ogg_file.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Lowest byte first, as WAV requires whatever the machine's own order: 0x1234 in two bytes is
// written 34, then 12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

using Clock = std::chrono::steady_clock;

}  // namespace

// The process id keeps test programs running side by side apart. Two of these alive in one process
// would share a folder, and the first destroyed would delete it for both.
TempResources::TempResources()
    : root_(std::filesystem::temp_directory_path() /
            ("emoji-trio-audio-" + std::to_string(getpid()))),
      previous_(Resources::Root()) {
    std::filesystem::create_directories(root_);
    Resources::SetRoot(root_);
}

TempResources::~TempResources() {
    Resources::SetRoot(previous_);
    std::error_code error;
    // The overload with an error code reports failure without throwing, which matters in a
    // destructor.
    std::filesystem::remove_all(root_, error);
}

// Writes a 440 Hz square wave as 16-bit samples, the same in every channel. A part of a frame left
// over in seconds × rate is cut off.
void TempResources::WriteWav(const std::string& path, double seconds, int rate, int channels) {
    constexpr int kBytesPerSample = 2;
    constexpr int kToneHz = 440;
    constexpr std::int16_t kAmplitude = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string samples;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // Counts half periods, even ones high and odd ones low. At a rate of 44100, frame 50 gives
        // 44000 / 44100 = 0, high, and frame 51 gives 44880 / 44100 = 1, low.
        const bool high = (frame * 2 * kToneHz / rate) % 2 == 0;
        for (int channel = 0; channel < channels; ++channel) {
            PutLittleEndian(samples, static_cast<std::uint16_t>(high ? kAmplitude : -kAmplitude),
                            kBytesPerSample);
        }
    }
    std::string wav = "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    PutLittleEndian(wav, 36 + samples.size(), 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, channels, 2);
    PutLittleEndian(wav, rate, 4);
    PutLittleEndian(wav, rate * channels * kBytesPerSample, 4);
    PutLittleEndian(wav, channels * kBytesPerSample, 2);
    PutLittleEndian(wav, 8 * kBytesPerSample, 2);
    wav += "data";
    PutLittleEndian(wav, samples.size(), 4);
    WriteFile(path + ".wav", wav + samples);
}

// Creates the folders in the name first, as opening a file for writing does not.
void TempResources::WriteFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
}

ClosesAudio::~ClosesAudio() {
    Audio::Close();
}

std::string OggTone(std::size_t frames) {
    audio_synth::Stereo tone(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        tone.left[i] = tone.right[i] = 0.25f * static_cast<float>(std::sin(0.06 * i));
    }
    const auto bytes = audio_synth::EncodeOgg(tone, 7);
    return {bytes.begin(), bytes.end()};
}

// Returns the time waited, so a result of limit or more means the wait ran out. The 5 ms sleep
// makes the answer slightly late.
double SecondsUntilQuiet(const AudioSource& source, double limit) {
    const auto start = Clock::now();
    while (source.isPlaying() && Clock::now() - start < std::chrono::duration<double>(limit)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Waits for at least count channels but succeeds only on exactly count, so one sound too many
// fails too. The wait ends after 20 seconds.
bool WaitUntilMixerPlays(int count, const std::function<void()>& eachFrame) {
    const auto start = Clock::now();
    while (Mix_Playing(-1) < count && Clock::now() - start < std::chrono::seconds(20)) {
        eachFrame();
        Audio::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Mix_Playing(-1) == count;
}

int PlayingChannel() {
    // With -1, Mix_AllocateChannels returns the number of channels and changes nothing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel)) {
            return channel;
        }
    }
    return -1;
}

std::vector<std::int16_t> RecordedOutput(const std::function<void(TempResources&, Scene&)>& play) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("emoji-trio-audio-out-" + std::to_string(getpid()) + ".raw");
    // SDL's disk driver takes its output file's name from here, so it must be set before audio
    // opens.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        // The block's end matters: the scene goes first, then audio closes, then the sound files
        // are removed. Only after that is the output complete and ready to be read.
        TempResources resources;
        ClosesAudio closes;
        Audio::Open("disk");
        Audio::WaitUntilOpen();
        Scene scene;
        play(resources, scene);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    // Whole samples only: an odd byte at the end would be dropped by the division.
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

// Only sets the source up; starting it is left to the caller.
AudioSource& AddSpeaker(Scene& scene, const std::string& clip, bool loop) {
    auto& source = scene.CreateObject("Speaker").AddBehaviour<AudioSource>();
    source.SetClip(AudioClip::Load(clip));
    source.SetLoop(loop);
    return source;
}

}  // namespace platform
