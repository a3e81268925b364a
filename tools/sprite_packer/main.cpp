// Builds one sprite container of the game from its manifest and the pictures rasterised from the
// manifest's drawings: sprite-packer <sprites.txt> <folder of <num>.png> <container.bytes>.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "sprite_packer/manifest.h"
#include "sprite_packer/sheet.h"

namespace {

namespace fs = std::filesystem;
using namespace sprite_packer;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Picture> LoadPictures(const fs::path& manifest, const fs::path& folder) {
    const auto entries = ParseManifest(ReadText(manifest), manifest.string());
    if (entries.empty()) {
        throw ManifestError(manifest.string() + ": lists no sprites");
    }
    std::vector<Picture> pictures;
    for (const ManifestEntry& entry : entries) {
        Surface pixels = LoadRgbaPng(folder / (std::to_string(entry.num) + ".png"));
        // The rasteriser was asked for this size; anything else is a stale or foreign picture.
        if (pixels->w != entry.width || pixels->h != entry.height) {
            throw ManifestError(manifest.string() + ":" + std::to_string(entry.line) + ": " +
                                entry.svg + " came out " + std::to_string(pixels->w) + " x " +
                                std::to_string(pixels->h) + ", not " + std::to_string(entry.width) +
                                " x " + std::to_string(entry.height));
        }
        pictures.push_back(
            {entry.num, std::move(pixels), entry.left, entry.bottom, entry.right, entry.top});
    }
    return pictures;
}

// Written beside the target and renamed, so that a failed run leaves no half container.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    const fs::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    fs::rename(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: sprite-packer <sprites.txt> <picture folder> <container.bytes>\n";
        return 2;
    }
    try {
        WriteFile(argv[3], PackContainer(LoadPictures(argv[1], argv[2])));
    } catch (const std::exception& error) {
        std::cerr << "sprite-packer: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
