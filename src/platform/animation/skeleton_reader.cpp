/*
 * Builds skeleton data from JSON text in one pass, turning the names that link its parts into
 * indices as it goes. Read parses the text and hands each armature's JSON to Armature, which reads
 * bones, then slots, then animations, since each step looks up names in what was read before. Keys
 * reads every kind of keyframe list, with a callback for the value. Each helper carries the path
 * of the JSON it reads, so a fault is thrown with its exact place and no partly read data is
 * returned.
 */
#include "platform/animation/skeleton_reader.h"

#include "platform/animation/json_fields.h"

namespace platform {
namespace {

using Json = JsonFields::Json;

// Holds what is the same for the whole file: the field reader with the resource path, and the
// load's scale. The armature being filled is passed to the helpers as a parameter.
class SkeletonReader {
  public:
    SkeletonReader(const std::string& resourcePath, float scale)
        : fields_(resourcePath), scale_(scale) {}

    SkeletonData Read(std::string_view text, std::string name) {
        // The parsed tree must stay alive through the whole read, because the arrays and members
        // below are references into it.
        const Json top = fields_.Parse(text);
        SkeletonData data{std::move(name), {}};
        // Only a default for armatures that give no rate of their own. It is not checked here but
        // in Armature, so a file-wide 0 does no harm when every armature overrides it.
        const float frameRate = fields_.Number(top, "frameRate", "", 24);
        const Json& armatures = fields_.Array(top, "armatures", "");
        for (std::size_t index = 0; index < armatures.size(); ++index) {
            data.armatures.push_back(
                Armature(armatures[index], JsonFields::At("armatures", index), frameRate));
        }
        // An absent "armatures" member reads as an empty array, so it fails here too.
        if (data.armatures.empty()) {
            fields_.Fail("armatures", "there is no armature");
        }
        return data;
    }

  private:
    ArmatureData Armature(const Json& json, const std::string& path, float frameRate) {
        ArmatureData armature;
        armature.name = fields_.Text(json, "name", path);
        armature.frameRate = fields_.Number(json, "frameRate", path, frameRate);
        if (!(armature.frameRate > 0)) {
            fields_.Fail(JsonFields::At(path, "frameRate"), "must be above 0");
        }
        armature.scale = scale_;
        // Bones must come first: slots and bone timelines are resolved against this list.
        const Json& bones = fields_.Array(json, "bones", path);
        for (std::size_t index = 0; index < bones.size(); ++index) {
            // The armature is passed while its list is still growing, so Bone sees only the bones
            // before the one it reads. That is what makes both its duplicate check and its parent
            // rule work.
            armature.bones.push_back(
                Bone(armature, bones[index], JsonFields::At(JsonFields::At(path, "bones"), index)));
        }
        const Json& slots = fields_.Array(json, "slots", path);
        for (std::size_t index = 0; index < slots.size(); ++index) {
            armature.slots.push_back(
                Slot(armature, slots[index], JsonFields::At(JsonFields::At(path, "slots"), index)));
        }
        // Read last, because timelines refer to both bones and slots by index. Reordering either
        // list after this point would make those indices point at the wrong entries.
        const Json& animations = fields_.Array(json, "animations", path);
        for (std::size_t index = 0; index < animations.size(); ++index) {
            armature.animations.push_back(
                Animation(armature, animations[index],
                          JsonFields::At(JsonFields::At(path, "animations"), index)));
        }
        return armature;
    }

    BoneData Bone(const ArmatureData& armature, const Json& json, const std::string& path) {
        BoneData bone;
        bone.name = fields_.Text(json, "name", path);
        if (BoneIndex(armature, bone.name) >= 0) {
            fields_.Fail(JsonFields::At(path, "name"), "a bone \"" + bone.name + "\" comes before");
        }
        // Without the member the bone stays a root, with parent -1. A parent that is present must
        // name an earlier bone, so a bone can't be its own parent and no cycle can form. Code that
        // walks the bones in order can rely on a parent's index being lower than its child's.
        if (json.contains("parent")) {
            const std::string parent = fields_.Text(json, "parent", path);
            bone.parent = BoneIndex(armature, parent);
            if (bone.parent < 0) {
                fields_.Fail(JsonFields::At(path, "parent"),
                             "no bone \"" + parent + "\" comes before this one");
            }
        }
        // Only the position takes the load's scale. Rotation is an angle and scaleX and scaleY are
        // factors, so they are kept as written.
        bone.position = Length(json, "x", "y", path);
        bone.rotation = fields_.Number(json, "rotation", path, 0);
        bone.scale = {fields_.Number(json, "scaleX", path, 1),
                      fields_.Number(json, "scaleY", path, 1)};
        return bone;
    }

    SlotData Slot(const ArmatureData& armature, const Json& json, const std::string& path) {
        SlotData slot;
        slot.name = fields_.Text(json, "name", path);
        // Slot names must be unique within an armature, since a timeline finds its slot by name
        // and would only ever reach the first of two.
        if (armature.FindSlot(slot.name) >= 0) {
            fields_.Fail(JsonFields::At(path, "name"), "a slot \"" + slot.name + "\" comes before");
        }
        const std::string bone = fields_.Text(json, "bone", path);
        // All bones are read by now, so a slot may hang on any of them. Unlike a bone's parent,
        // the member is required.
        slot.bone = BoneIndex(armature, bone);
        if (slot.bone < 0) {
            fields_.Fail(JsonFields::At(path, "bone"), "there is no bone \"" + bone + "\"");
        }
        slot.picture = fields_.Text(json, "picture", path, "");
        // The test must precede the lookup: operator[] on a const JSON object is undefined for an
        // absent key. Without the member the slot stays white.
        if (json.contains("color")) {
            slot.color = ColorValue(json["color"], JsonFields::At(path, "color"));
        }
        slot.position = Length(json, "x", "y", path);
        slot.rotation = fields_.Number(json, "rotation", path, 0);
        slot.scale = {fields_.Number(json, "scaleX", path, 1),
                      fields_.Number(json, "scaleY", path, 1)};
        return slot;
    }

    AnimationData Animation(const ArmatureData& armature, const Json& json,
                            const std::string& path) {
        AnimationData animation;
        animation.name = fields_.Text(json, "name", path);
        animation.duration = fields_.Number(json, "duration", path);
        // Keyframes are checked against this duration, so it must be read and found valid before
        // the timelines.
        if (!(animation.duration > 0)) {
            fields_.Fail(JsonFields::At(path, "duration"), "must be above 0");
        }
        animation.playTimes = fields_.Integer(json, "playTimes", path, 0);
        // ArmatureComponent::Play takes -1 to mean the count given by the data, so the data itself
        // has to hold a real count or 0.
        if (animation.playTimes < 0) {
            fields_.Fail(JsonFields::At(path, "playTimes"), "must be 0 (for ever) or more");
        }
        const Json& bones = fields_.Array(json, "bones", path);
        for (std::size_t index = 0; index < bones.size(); ++index) {
            const std::string at = JsonFields::At(JsonFields::At(path, "bones"), index);
            const Json& timeline = bones[index];
            BoneTimeline bone;
            const std::string name = fields_.Text(timeline, "name", at);
            bone.bone = BoneIndex(armature, name);
            if (bone.bone < 0) {
                fields_.Fail(JsonFields::At(at, "name"), "there is no bone \"" + name + "\"");
            }
            // Offsets are lengths and take the same scale as the bones' rest positions, so a move
            // stays in proportion to the skeleton. An axis left out moves by 0.
            bone.translate = Keys<Vec2>(
                animation, timeline, "translate", at,
                [&](const Json& key, const std::string& p) { return Length(key, "x", "y", p); });
            bone.rotate = Keys<float>(animation, timeline, "rotate", at,
                                      [&](const Json& key, const std::string& p) {
                                          return fields_.Number(key, "value", p, 0);
                                      });
            // The factors multiply the rest scale, so an axis left out defaults to 1, which
            // changes nothing; 0 would flatten the bone.
            bone.scale = Keys<Vec2>(
                animation, timeline, "scale", at, [&](const Json& key, const std::string& p) {
                    return Vec2{fields_.Number(key, "x", p, 1), fields_.Number(key, "y", p, 1)};
                });
            animation.bones.push_back(std::move(bone));
        }
        const Json& slots = fields_.Array(json, "slots", path);
        for (std::size_t index = 0; index < slots.size(); ++index) {
            const std::string at = JsonFields::At(JsonFields::At(path, "slots"), index);
            const Json& timeline = slots[index];
            SlotTimeline slot;
            const std::string name = fields_.Text(timeline, "name", at);
            slot.slot = armature.FindSlot(name);
            if (slot.slot < 0) {
                fields_.Fail(JsonFields::At(at, "name"), "there is no slot \"" + name + "\"");
            }
            // A colour key has no neutral default: leaving out its value is an error, unlike a
            // bone key's.
            slot.color = Keys<Color>(
                animation, timeline, "color", at, [&](const Json& key, const std::string& p) {
                    if (!key.contains("value")) {
                        fields_.Fail(JsonFields::At(p, "value"), "missing");
                    }
                    return ColorValue(key["value"], JsonFields::At(p, "value"));
                });
            // The text is required but may be empty. Whether it names a region of an atlas isn't
            // checked here, as no atlas is known at this point.
            slot.picture = Keys<std::string>(animation, timeline, "picture", at,
                                             [&](const Json& key, const std::string& p) {
                                                 return fields_.Text(key, "value", p);
                                             });
            animation.slots.push_back(std::move(slot));
        }
        return animation;
    }

    // Keyframes in order of frame, from 0 to the animation's end.
    template <class T, class ReadValue>
    std::vector<Keyframe<T>> Keys(const AnimationData& animation, const Json& timeline,
                                  std::string_view member, const std::string& path,
                                  ReadValue readValue) {
        // Fills the list in file order without sorting. An absent member gives an empty list,
        // meaning that the timeline doesn't touch this property.
        std::vector<Keyframe<T>> keys;
        const Json& array = fields_.Array(timeline, member, path);
        for (std::size_t index = 0; index < array.size(); ++index) {
            const std::string at = JsonFields::At(JsonFields::At(path, member), index);
            Keyframe<T> key;
            key.frame = fields_.Number(array[index], "frame", at);
            // Both ends are allowed: with a duration of 24, keys at 0 and 24 pass and one at 24.5
            // fails.
            if (key.frame < 0 || key.frame > animation.duration) {
                fields_.Fail(JsonFields::At(at, "frame"),
                             "outside the animation's 0 to " + std::to_string(animation.duration));
            }
            // Frames must rise strictly, so the distance between neighbouring keys is above 0 and
            // can be divided by. Keys at 0, 6, 6 fail at index 2.
            if (!keys.empty() && key.frame <= keys.back().frame) {
                fields_.Fail(JsonFields::At(at, "frame"), "not after the keyframe before it");
            }
            // The callback gets the key's own path, so a fault in the value is reported at that
            // key.
            key.value = readValue(array[index], at);
            const std::string easing = fields_.Text(array[index], "easing", at, "linear");
            const auto known = EasingNamed(easing);
            if (!known) {
                fields_.Fail(JsonFields::At(at, "easing"), "no easing is named \"" + easing + "\"");
            }
            key.easing = *known;
            keys.push_back(std::move(key));
        }
        return keys;
    }

    // Reads a pair of lengths in file units and brings them to the load's scale; an absent one is
    // 0. With a scale of 0.5, x = 10 and no y give (5, 0).
    Vec2 Length(const Json& json, std::string_view x, std::string_view y, const std::string& path) {
        return Vec2{fields_.Number(json, x, path, 0), fields_.Number(json, y, path, 0)} * scale_;
    }

    Color ColorValue(const Json& json, const std::string& path) {
        if (!json.is_array() || json.size() != 4) {
            fields_.Fail(path, "a colour belongs here: [red, green, blue, alpha], each 0 to 1");
        }
        float channels[4];
        for (std::size_t index = 0; index < 4; ++index) {
            // Values outside the range are refused, not clamped, so a colour written in 0 to 255
            // steps fails at its first channel above 1.
            if (!json[index].is_number() || json[index] < 0 || json[index] > 1) {
                fields_.Fail(JsonFields::At(path, index), "a number from 0 to 1 belongs here");
            }
            channels[index] = json[index].get<float>();
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }

    // Searches the bones read so far: the earlier ones while Bone runs, the full list for slots
    // and animations. Returns -1 when none matches, which callers must test before storing the
    // index.
    static int BoneIndex(const ArmatureData& armature, std::string_view name) {
        for (std::size_t index = 0; index < armature.bones.size(); ++index) {
            if (armature.bones[index].name == name) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    JsonFields fields_;
    float scale_;
};

}  // namespace

SkeletonData ReadSkeletonData(std::string_view text, const std::string& resourcePath,
                              std::string name, float scale) {
    // The reader lives for this one call. The result owns its strings and vectors, so nothing in
    // it refers to the text or the parsed tree.
    return SkeletonReader(resourcePath, scale).Read(text, std::move(name));
}

}  // namespace platform
