#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "core/sound_clips.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene.h"

namespace {

// A line of /proc/self/status in MiB: "VmRSS" now, "VmHWM" the most so far.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kiB = 0;
    while (status >> name) {
        if (name == field + ":") {
            status >> kiB;
            return kiB / 1024;
        }
        std::getline(status, name);
    }
    return 0;
}

// Runs the audio's frames for `seconds` of wall time, as the frame loop would.
void PlayFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        platform::Audio::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// What the whole playlist costs in memory once every track has played for a moment, as in a long
// session: the resident memory that the audio adds, now and at its most, over the process
// before the device opened (reported as counters; the time is of no interest).
void BM_PlaylistMemory(benchmark::State& state) {
    for (auto _ : state) {
        const double residentBefore = StatusMiB("VmRSS");
        platform::Audio::Open("dummy");
        {
            platform::Scene scene;
            auto& source = scene.CreateObject("Music").AddBehaviour<platform::AudioSource>();
            for (std::string_view track : trio::SoundClips::GameMusics) {
                source.SetClip(platform::AudioClip::Load(std::string(trio::SoundClips::Folder) +
                                                         trio::SoundClips::Music(track)));
                source.Play();
                PlayFor(0.25);
            }
            // Decodings still under way finish.
            PlayFor(1);
            state.counters["resident_MiB"] = StatusMiB("VmRSS") - residentBefore;
            state.counters["peak_MiB"] = StatusMiB("VmHWM") - residentBefore;
        }
        platform::Audio::Close();
    }
}
BENCHMARK(BM_PlaylistMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
