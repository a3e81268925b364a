// Draws every emoji of assets/emoji at rest, as one picture each, for the pieces a broken emoji
// shatters into: emoji-faces <manifest.json> <folder of part drawings> <output folder>.
// It writes <kind>.svg for each emoji, numbered by the game's kind, and the sprites.txt that
// packs them, each picture 512 pixels square with the face filling it edge to edge as the round
// silhouette of "emoji_shadow" does. The parts sit where the skeleton's set-up pose puts them.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/emoji.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The face is a circle of this radius in armature units; the picture shows a little more, as
// the silhouette's circle of 252 fills 256 of its half-width.
constexpr double kFaceRadius = 322;
constexpr double kHalfView = kFaceRadius * 256 / 252;
constexpr int kPixels = 512;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return Json::parse(in);
}

// Every id of a drawing, and every reference to one, takes the prefix, so that the drawings of
// one picture cannot take each other's gradients.
void PrefixIds(pugi::xml_node node, const std::string& prefix) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string value = attribute.value();
        const std::string name = attribute.name();
        if (name == "id") {
            value = prefix + value;
        } else if ((name == "href" || name == "xlink:href") && value.starts_with("#")) {
            value = "#" + prefix + value.substr(1);
        } else {
            for (auto at = value.find("url(#"); at != std::string::npos;
                 at = value.find("url(#", at + 5)) {
                value.insert(at + 5, prefix);
            }
        }
        attribute.set_value(value.c_str());
    }
    for (pugi::xml_node child : node.children()) {
        PrefixIds(child, prefix);
    }
}

class FacePicture {
  public:
    FacePicture(const Json& emoji, fs::path parts) : emoji_(emoji), parts_(std::move(parts)) {
        pugi::xml_node svg = document_.append_child("svg");
        svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
        svg.append_attribute("width") = kPixels;
        svg.append_attribute("height") = kPixels;
        std::ostringstream view;
        view << -kHalfView << ' ' << -kHalfView << ' ' << 2 * kHalfView << ' ' << 2 * kHalfView;
        svg.append_attribute("viewBox") = view.str().c_str();
        root_ = svg;
    }

    void Draw() {
        for (const Json& part : emoji_.value("parts", Json::array())) {
            if (part.value("behind", false)) {
                DrawPart(part);
            }
        }
        DrawPicture(root_, "face", "face");
        for (const Json& part : emoji_.value("parts", Json::array())) {
            if (!part.value("behind", false)) {
                DrawPart(part);
            }
        }
    }

    void Save(const fs::path& file) const {
        if (!document_.save_file(file.c_str(), "  ")) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }

  private:
    const Json& PartNamed(const std::string& name) const {
        for (const Json& part : emoji_.at("parts")) {
            if (part.at("name") == name) {
                return part;
            }
        }
        throw std::runtime_error(Where() + " has no part \"" + name + "\"");
    }

    // The bone's place on its parent: y up, rotations counter-clockwise, as the skeleton has it.
    static std::string BoneTransform(const Json& part) {
        std::ostringstream transform;
        transform << "translate(" << part.value("x", 0.0) << ' ' << -part.value("y", 0.0)
                  << ") rotate(" << -part.value("rotation", 0.0) << ')';
        return transform.str();
    }

    void DrawPart(const Json& part) {
        const std::string name = part.at("name").get<std::string>();
        if (part.contains("color")) {
            throw std::runtime_error(Where() + " part \"" + name +
                                     "\": a tinted part cannot be drawn at rest yet");
        }
        // The chain of bones from the face down to this part's.
        std::vector<const Json*> chain{&part};
        for (std::string parent = part.value("parent", "face"); parent != "face";) {
            const Json& up = PartNamed(parent);
            chain.insert(chain.begin(), &up);
            parent = up.value("parent", "face");
        }
        pugi::xml_node group = root_;
        for (const Json* bone : chain) {
            group = group.append_child("g");
            group.append_attribute("transform") = BoneTransform(*bone).c_str();
        }
        std::ostringstream slot;
        if (part.contains("pictureAt")) {
            slot << "translate(" << part["pictureAt"].at(0).get<double>() << ' '
                 << -part["pictureAt"].at(1).get<double>() << ") ";
        }
        slot << "scale(" << part.value("scaleX", 1.0) << ' ' << part.value("scaleY", 1.0) << ')';
        group = group.append_child("g");
        group.append_attribute("transform") = slot.str().c_str();
        DrawPicture(group, part.at("picture").get<std::string>(), name);
    }

    // The drawing's contents, which are centred on its own origin, under `parent`.
    void DrawPicture(pugi::xml_node parent, const std::string& picture, const std::string& slot) {
        const fs::path file = parts_ / (picture + ".svg");
        pugi::xml_document drawing;
        if (!drawing.load_file(file.c_str())) {
            throw std::runtime_error(Where() + ": cannot read " + file.string());
        }
        pugi::xml_node group = parent.append_child("g");
        for (pugi::xml_node child : drawing.child("svg").children()) {
            group.append_copy(child);
        }
        PrefixIds(group, slot + "-");
    }

    std::string Where() const { return "emoji \"" + emoji_.value("name", "") + "\""; }

    const Json& emoji_;
    fs::path parts_;
    pugi::xml_document document_;
    pugi::xml_node root_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr
            << "usage: emoji-faces <manifest.json> <folder of part drawings> <output folder>\n";
        return 2;
    }
    try {
        const Json manifest = ReadJson(argv[1]);
        const fs::path output = argv[3];
        fs::create_directories(output);
        std::map<int, std::string> lines;
        for (const Json& emoji : manifest.at("emoji")) {
            const std::string kind = emoji.at("kind").get<std::string>();
            const auto number = trio::EmojiNamed(kind);
            if (!number) {
                throw std::runtime_error("the game has no emoji " + kind);
            }
            const int n = static_cast<int>(*number);
            FacePicture picture(emoji, argv[2]);
            picture.Draw();
            picture.Save(output / (std::to_string(n) + ".svg"));
            lines[n] = std::to_string(n) + " " + std::to_string(n) + ".svg " +
                       std::to_string(kPixels) + " " + std::to_string(kPixels);
        }
        if (static_cast<int>(lines.size()) != trio::kEmojiCount) {
            throw std::runtime_error("the manifest draws " + std::to_string(lines.size()) +
                                     " of the game's " + std::to_string(trio::kEmojiCount) +
                                     " emoji");
        }
        std::ofstream list(output / "sprites.txt");
        list << "# Every emoji at rest, by kind: the pieces it shatters into\n";
        for (const auto& [n, line] : lines) {
            list << line << '\n';
        }
        if (!list) {
            throw std::runtime_error("cannot write " + (output / "sprites.txt").string());
        }
    } catch (const std::exception& error) {
        std::cerr << "emoji-faces: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
