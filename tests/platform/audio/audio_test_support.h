#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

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

}  // namespace platform
