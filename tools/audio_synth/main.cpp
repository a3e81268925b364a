// audio-synth RECIPE OUTPUT: synthesises the clip of one recipe of assets/audio into OUTPUT,
// an .ogg or a .wav file. The build runs it once per clip.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "audio_synth/ogg_file.h"
#include "audio_synth/prng.h"
#include "audio_synth/recipe.h"
#include "audio_synth/render.h"
#include "audio_synth/wav_file.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Written beside and moved into place, so that a failed run leaves no half a clip for the
    // build to take as done.
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error(partial.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: audio-synth RECIPE OUTPUT.ogg|OUTPUT.wav\n";
        return 2;
    }
    const std::filesystem::path recipePath = argv[1];
    const std::filesystem::path output = std::filesystem::absolute(argv[2]);
    try {
        const auto extension = output.extension();
        if (extension != ".ogg" && extension != ".wav") {
            throw std::runtime_error(output.string() + ": not an .ogg or a .wav file");
        }
        const auto audio = audio_synth::RenderClip(audio_synth::LoadRecipe(recipePath));
        // The serial comes from the clip's name, the same on every machine.
        const auto serial =
            static_cast<std::uint32_t>(audio_synth::Prng::Hash(output.stem().string()));
        WriteFile(output, extension == ".ogg" ? audio_synth::EncodeOgg(audio, serial)
                                              : audio_synth::EncodeWav(audio));
    } catch (const std::exception& error) {
        std::cerr << "audio-synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
