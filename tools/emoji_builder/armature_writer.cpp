/*
 * Turns one emoji of the manifest into skeleton JSON and lists the pictures its atlas must hold.
 * BuildSkeleton lays out bones and slots part by part, while Bounces and Blink compute keyframes
 * for the body and the blinking parts; moves listed in the manifest are passed on as they are.
 * PicturesOf reads the same picture members, so a new place that can name a picture has to be
 * added to both. Members are written in the order the code adds them, because ordered_json keeps
 * insertion order.
 */
#include "emoji_builder/armature_writer.h"

#include <algorithm>
#include <stdexcept>

namespace emoji_builder {
namespace {

using Json = nlohmann::ordered_json;
using Ordered = nlohmann::ordered_json;

// Returns a reference into `object`, which has to outlive it. The check must come first:
// operator[] on a const JSON object is undefined for a missing member.
const Json& Need(const Json& object, const char* member, const std::string& where) {
    if (!object.is_object() || !object.contains(member)) {
        throw std::runtime_error(where + ": \"" + member + "\" is missing");
    }
    return object[member];
}

Ordered Key(double frame, const char* easing = nullptr) {
    Ordered key{{"frame", frame}};
    if (easing) {
        key["easing"] = easing;
    }
    return key;
}

// The body jumps `height` and lands `times` times from `at`, each jump `length` frames, squashing
// a little as it lands: a squash from the face's bottom, where the body bone sits.
Ordered Bounces(const Json& bounce, double duration, const std::string& where) {
    const double at = Need(bounce, "at", where).get<double>();
    const double length = Need(bounce, "length", where).get<double>();
    const double height = Need(bounce, "height", where).get<double>();
    const int times = bounce.value("times", 1);
    Ordered translate = Ordered::array();
    Ordered scale = Ordered::array();
    // A first jump at frame 0 writes its own key there, so a rest key would double it.
    if (at > 0) {
        translate.push_back(Key(0));
    }
    // With `at` 10, `length` 20 and `times` 2, the translate keys fall at 0, 10, 20, 30, 40 and
    // 50, the tops at 20 and 40, and the scale keys at 27, 30, 35, 47, 50 and 55. The duration
    // must then be at least 55.
    for (int jump = 0; jump < times; ++jump) {
        const double start = at + jump * length;
        const double land = start + length;
        if (land + 5 > duration) {
            throw std::runtime_error(where + ": the bounces run past the loop's end");
        }
        // Later jumps start from the landing key of the jump before; a start key of their own
        // would put two keys on one frame.
        if (jump == 0) {
            translate.push_back(Key(start, "quadOut"));
        }
        Ordered top = Key(start + length / 2, "quadIn");
        top["y"] = height;
        translate.push_back(top);
        translate.push_back(Key(land, "quadOut"));

        scale.push_back(Key(land - 3, "quadIn"));
        Ordered squash = Key(land, "quadOut");
        squash["x"] = 1.06;
        squash["y"] = 0.93;
        scale.push_back(squash);
        scale.push_back(Key(land + 5));
    }
    return {{"name", "body"}, {"translate", translate}, {"scale", scale}};
}

// The eyes close for a moment at each of `frames`.
Ordered Blink(const std::string& bone, const Json& frames, double duration,
              const std::string& where) {
    Ordered scale = Ordered::array();
    // A blink at 30 is shut at 33, a tenth of the height, and open again at 37. The frames are not
    // sorted here: list them ascending and more than seven apart to keep the keys in order.
    for (const Json& frame : frames) {
        const double at = frame.get<double>();
        if (at + 7 > duration) {
            throw std::runtime_error(where + ": a blink runs past the loop's end");
        }
        scale.push_back(Key(at, "quadIn"));
        Ordered shut = Key(at + 3, "quadOut");
        shut["y"] = 0.1;
        scale.push_back(shut);
        scale.push_back(Key(at + 7));
    }
    return {{"name", bone}, {"scale", scale}};
}

}  // namespace

std::vector<std::string> PicturesOf(const Json& emoji) {
    // BuildSkeleton gives every emoji a face slot, so this picture is needed even if no part names
    // it.
    std::vector<std::string> pictures{"face"};
    const auto add = [&pictures](const std::string& picture) {
        if (!picture.empty() &&
            std::find(pictures.begin(), pictures.end(), picture) == pictures.end()) {
            pictures.push_back(picture);
        }
    };
    for (const Json& part : emoji.value("parts", Json::array())) {
        add(part.value("picture", ""));
    }
    for (const Json& slot : emoji.value("moves", Json::object()).value("slots", Json::array())) {
        for (const Json& key : slot.value("picture", Json::array())) {
            add(key.value("value", ""));
        }
    }
    return pictures;
}

Ordered BuildSkeleton(const Json& emoji, double frameRate) {
    const std::string name = Need(emoji, "name", "an emoji").get<std::string>();
    const std::string where = "emoji \"" + name + "\"";
    const Json& offset = Need(emoji, "offset", where);
    const double duration = Need(emoji, "duration", where).get<double>();

    // root: the face's centre on the catalogue offset; body: at the face's bottom, so that it
    // squashes from where it lands; face: the centre again, parent of every part.
    Ordered bones = Ordered::array();
    // Loading at 0.01 undoes the factor of 100: an offset of 0.5 is 50 here and 0.5 again in the
    // game.
    bones.push_back({{"name", "root"},
                     {"x", offset.at(0).get<double>() * 100},
                     {"y", offset.at(1).get<double>() * 100}});
    bones.push_back({{"name", "body"}, {"parent", "root"}, {"y", -kFaceRadius}});
    // Cancels the body's offset: -322 + 322 = 0. At a squash of 0.93 the centre sinks to -322 +
    // 299.46 = -22.54 while the bottom stays put.
    bones.push_back({{"name", "face"}, {"parent", "body"}, {"y", kFaceRadius}});

    // Parts marked `behind` get their slots before the face's, the others after it, each group in
    // manifest order: a, b, c with only b behind gives b, face, a, c.
    Ordered behind = Ordered::array();
    Ordered front = Ordered::array();
    Ordered blinks = Ordered::array();
    for (const Json& part : emoji.value("parts", Json::array())) {
        const std::string partName = Need(part, "name", where).get<std::string>();
        const std::string partWhere = where + " part \"" + partName + "\"";
        Ordered bone{{"name", partName},
                     {"parent", part.value("parent", "face")},
                     {"x", part.value("x", 0.0)},
                     {"y", part.value("y", 0.0)}};
        if (part.contains("rotation")) {
            bone["rotation"] = part["rotation"];
        }
        bones.push_back(bone);
        Ordered slot{
            {"name", partName}, {"bone", partName}, {"picture", part.value("picture", "")}};
        for (const char* member : {"scaleX", "scaleY", "color"}) {
            if (part.contains(member)) {
                slot[member] = part[member];
            }
        }
        // The picture may hang off its bone, so that the bone turns it about one end.
        if (part.contains("pictureAt")) {
            slot["x"] = part["pictureAt"].at(0);
            slot["y"] = part["pictureAt"].at(1);
        }
        (part.value("behind", false) ? behind : front).push_back(slot);
        // Only a blinking part makes `blinks` a required member of the emoji.
        if (part.value("blink", false)) {
            blinks.push_back(Blink(partName, Need(emoji, "blinks", where), duration, partWhere));
        }
    }
    Ordered slots = behind;
    slots.push_back({{"name", "face"}, {"bone", "face"}, {"picture", "face"}});
    for (const Ordered& slot : front) {
        slots.push_back(slot);
    }

    const Json moves = emoji.value("moves", Json::object());
    Ordered boneMoves = Ordered::array();
    boneMoves.push_back(Bounces(Need(emoji, "bounce", where), duration, where));
    for (const Ordered& blink : blinks) {
        boneMoves.push_back(blink);
    }
    for (const Json& move : moves.value("bones", Json::array())) {
        boneMoves.push_back(move);
    }
    Ordered animation{{"name", "animation0"},
                      {"duration", duration},
                      {"playTimes", 0},
                      {"bones", boneMoves},
                      {"slots", moves.value("slots", Json::array())}};

    Ordered armature{{"name", name},
                     {"bones", bones},
                     {"slots", slots},
                     {"animations", Ordered::array({animation})}};
    return {{"frameRate", frameRate}, {"armatures", Ordered::array({armature})}};
}

}  // namespace emoji_builder
