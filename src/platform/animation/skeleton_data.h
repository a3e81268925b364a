#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/easing.h"
#include "platform/render/color.h"
#include "platform/scene/vector.h"

namespace platform {

// A bone of an armature: its place relative to its parent bone (or to the armature's object for
// a root bone), in the armature's units, rotation in degrees counter-clockwise.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// A place on a bone where one picture of the atlas is shown, centred on the slot's own offset
// from the bone. Slots are drawn in their order, the first at the back.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string picture;  // the region shown at rest; empty shows nothing
    Color color = Color::White();
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// A value at a frame of an animation; the easing leads to the next keyframe.
template <class T>
struct Keyframe {
    float frame = 0;
    T value{};
    Easing easing = Easing::Linear;
};

// Moves of a bone relative to its rest pose: translation added, rotation added, scale multiplied.
struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe<Vec2>> translate;
    std::vector<Keyframe<float>> rotate;
    std::vector<Keyframe<Vec2>> scale;
};

// Changes of a slot: its colour (multiplied with the rest colour) and the picture it shows,
// which switches at its keyframes.
struct SlotTimeline {
    int slot = 0;
    std::vector<Keyframe<Color>> color;
    std::vector<Keyframe<std::string>> picture;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // frames of one play
    int playTimes = 0;   // plays the data asks for; 0 repeats for ever
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct ArmatureData {
    std::string name;
    float frameRate = 24;
    float scale = 1;              // the load's scale, which also sizes the atlas pictures
    std::vector<BoneData> bones;  // parents before their children
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;

    // Null when there is none of that name.
    const AnimationData* FindAnimation(std::string_view animation) const;
    int FindSlot(std::string_view slot) const;
};

// The armatures of one skeleton file, loaded under a name.
struct SkeletonData {
    std::string name;
    std::vector<ArmatureData> armatures;

    const ArmatureData* FindArmature(std::string_view armature) const;
};

}  // namespace platform
