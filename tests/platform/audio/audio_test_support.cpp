#include "platform/audio/audio_test_support.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

}  // namespace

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
    std::filesystem::remove_all(root_, error);
}

void TempResources::WriteWav(const std::string& path, double seconds, int rate, int channels) {
    constexpr int kBytesPerSample = 2;
    constexpr int kToneHz = 440;
    constexpr std::int16_t kAmplitude = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string samples;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const bool high = (frame * 2 * kToneHz / rate) % 2 == 0;
        for (int channel = 0; channel < channels; ++channel) {
            PutLittleEndian(samples, static_cast<std::uint16_t>(high ? kAmplitude : -kAmplitude),
                            kBytesPerSample);
        }
    }
    std::string wav = "RIFF";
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

void TempResources::WriteFile(const std::string& name, std::string_view bytes) {
    const std::filesystem::path file = root_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::ssize(bytes));
}

ClosesAudio::~ClosesAudio() {
    Audio::Close();
}

}  // namespace platform
