// Builds the animated emoji from assets/emoji: for every emoji of the manifest, its atlas of the
// rasterised parts and its skeleton data, in the runtime's format (docs/animation-format.md):
// emoji-builder <manifest.json> <folder of part PNGs> <pixels per unit> <output folder>.
// Each result is read back with the runtime's own readers before the next is built.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "emoji_builder/armature_writer.h"
#include "emoji_builder/atlas_sheet.h"
#include "platform/animation/armature_component.h"
#include "platform/animation/skeleton_reader.h"
#include "platform/animation/texture_atlas.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

Json ReadManifest(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    try {
        return Json::parse(in);
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

// The runtime must take what was written: the readers check the data, Resolve the pictures.
void ReadBack(const std::string& name, const std::string& skeleton, const std::string& atlas) {
    const std::string folder = "Animations/" + name + "/" + name;
    auto data = std::make_shared<platform::SkeletonData>(
        platform::ReadSkeletonData(skeleton, folder + "_ske", name, 0.01f));
    auto regions = std::make_shared<platform::TextureAtlasData>(
        platform::ReadTextureAtlas(atlas, folder + "_tex", name, 1));
    platform::ArmatureComponent::Resolve(data, data->armatures.at(0), regions);
}

void BuildEmoji(const Json& emoji, const fs::path& parts, double pixelsPerUnit, double frameRate,
                const fs::path& output) {
    const std::string name = emoji.at("name").get<std::string>();
    std::vector<emoji_builder::Part> pictures;
    for (const std::string& picture : emoji_builder::PicturesOf(emoji)) {
        pictures.push_back({picture, sprite_packer::LoadRgbaPng(parts / (picture + ".png"))});
    }
    const emoji_builder::Atlas atlas =
        emoji_builder::BuildAtlas(pictures, name + "_tex.png", pixelsPerUnit);
    const std::string atlasText = atlas.description.dump(1) + "\n";
    const std::string skeletonText = emoji_builder::BuildSkeleton(emoji, frameRate).dump(1) + "\n";
    ReadBack(name, skeletonText, atlasText);

    const fs::path folder = output / name;
    fs::create_directories(folder);
    WriteFile(folder / (name + "_ske.json"), skeletonText);
    WriteFile(folder / (name + "_tex.json"), atlasText);
    WriteFile(folder / (name + "_tex.png"), std::string(atlas.png.begin(), atlas.png.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: emoji-builder <manifest.json> <folder of part PNGs> <pixels per unit> "
                     "<output folder>\n";
        return 2;
    }
    try {
        const Json manifest = ReadManifest(argv[1]);
        const double pixelsPerUnit = std::stod(argv[3]);
        const double frameRate = manifest.value("frameRate", 30.0);
        for (const Json& emoji : manifest.at("emoji")) {
            BuildEmoji(emoji, argv[2], pixelsPerUnit, frameRate, argv[4]);
        }
    } catch (const std::exception& error) {
        std::cerr << "emoji-builder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
