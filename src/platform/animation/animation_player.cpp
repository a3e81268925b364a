/*
 * Turns keyframes into poses and keeps the clock that tells which frame to pose. The player stores
 * only the seconds played since the last start; finished plays and the current frame are worked
 * out from them on request, so the two cannot drift apart. Posing begins at the rest pose, lays
 * the timelines over it and then composes the bones from the root down. It relies on keyframes
 * sorted by frame and on parents standing before their children.
 */
#include "platform/animation/animation_player.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The overloads of Mix let the one Sample template serve numbers, vectors and colours.
float Mix(float from, float to, float t) {
    return from + (to - from) * t;
}
Vec2 Mix(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}
Color Mix(Color from, Color to, float t) {
    return Lerp(from, to, t);
}

// With linear keys of value 2 at frame 0 and 6 at frame 10, frame 5 gives progress 0.5 and the
// value 4.
template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float frame, T rest) {
    if (keys.empty()) {
        return rest;
    }
    // Finds the first key strictly after the frame, so a key exactly at the frame already counts
    // as reached. That also keeps the divisor below above zero, since next->frame > frame >=
    // key.frame, even when two keys share a frame.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), frame,
                         [](float at, const Keyframe<T>& key) { return at < key.frame; });
    if (next == keys.begin()) {
        return keys.front().value;
    }
    const Keyframe<T>& key = *(next - 1);
    if (next == keys.end()) {
        return key.value;
    }
    const float progress = (frame - key.frame) / (next->frame - key.frame);
    return Mix(key.value, next->value, Ease(key.easing, progress));
}

}  // namespace

float SampleKeys(const std::vector<Keyframe<float>>& keys, float frame, float rest) {
    return Sample(keys, frame, rest);
}

Vec2 SampleKeys(const std::vector<Keyframe<Vec2>>& keys, float frame, Vec2 rest) {
    return Sample(keys, frame, rest);
}

Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float frame, Color rest) {
    return Sample(keys, frame, rest);
}

// Returns the address of the string in the keyframe data, not a copy, because ArmatureComponent
// finds atlas regions by that address.
const std::string* SampleKeys(const std::vector<Keyframe<std::string>>& keys, float frame,
                              const std::string* rest) {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), frame,
                         [](float at, const Keyframe<std::string>& key) { return at < key.frame; });
    if (next == keys.begin()) {
        return keys.empty() ? rest : &keys.front().value;
    }
    return &(next - 1)->value;
}

void SamplePose(const ArmatureData& armature, const AnimationData* animation, float frame,
                Pose& pose) {
    // The caller's pose is reused, so its vectors are resized and then overwritten in full;
    // nothing of the previous frame remains.
    pose.bones.resize(armature.bones.size());
    pose.slots.resize(armature.slots.size());
    pose.boneToArmature.resize(armature.bones.size());
    for (std::size_t index = 0; index < armature.bones.size(); ++index) {
        const BoneData& bone = armature.bones[index];
        pose.bones[index] = {bone.position, bone.rotation, bone.scale};
    }
    for (std::size_t index = 0; index < armature.slots.size(); ++index) {
        pose.slots[index] = {armature.slots[index].color, &armature.slots[index].picture};
    }
    if (animation) {
        for (const BoneTimeline& timeline : animation->bones) {
            // The timeline's index is used unchecked and must name a bone of this same armature.
            Pose::Bone& bone = pose.bones[timeline.bone];
            bone.position = bone.position + SampleKeys(timeline.translate, frame, Vec2{});
            bone.rotation += SampleKeys(timeline.rotate, frame, 0.0f);
            bone.scale = Scale(bone.scale, SampleKeys(timeline.scale, frame, Vec2{1, 1}));
        }
        for (const SlotTimeline& timeline : animation->slots) {
            Pose::Slot& slot = pose.slots[timeline.slot];
            slot.color = armature.slots[timeline.slot].color *
                         SampleKeys(timeline.color, frame, Color::White());
            slot.picture = SampleKeys(timeline.picture, frame, slot.picture);
        }
    }
    // One pass is enough because a parent's index is lower than its child's, so its transform is
    // already composed here.
    for (std::size_t index = 0; index < armature.bones.size(); ++index) {
        const Pose::Bone& bone = pose.bones[index];
        const Affine local =
            Affine::FromTranslationRotationScale(bone.position, bone.rotation, bone.scale);
        const int parent = armature.bones[index].parent;
        pose.boneToArmature[index] = parent < 0 ? local : pose.boneToArmature[parent] * local;
    }
}

bool AnimationPlayer::Play(std::string_view name, int playTimes) {
    // The lookup overwrites the current animation even when it finds nothing, so a failed start
    // also ends what was playing.
    animation_ = armature_->FindAnimation(name);
    if (!animation_) {
        return false;
    }
    playTimes_ = playTimes < 0 ? animation_->playTimes : playTimes;
    seconds_ = 0;
    return true;
}

void AnimationPlayer::Advance(float seconds) {
    if (isPlaying()) {
        // Time stops adding up once the last play is done, though the final step may overshoot the
        // end.
        seconds_ += static_cast<double>(seconds) * timeScale;
    }
}

bool AnimationPlayer::isCompleted() const {
    // A play count of 0 repeats for ever and so never completes.
    return animation_ && playTimes_ > 0 && completedPlays() >= playTimes_;
}

int AnimationPlayer::completedPlays() const {
    if (!animation_) {
        return 0;
    }
    // At 24 frames a second, 2.5 seconds are 60 frames, which is 2 plays of a 30-frame animation.
    // The cap below keeps an overshoot from counting more plays than were asked for.
    const double plays = seconds_ * armature_->frameRate / animation_->duration;
    const int done = static_cast<int>(std::floor(plays));
    return playTimes_ > 0 ? std::min(done, playTimes_) : done;
}

double AnimationPlayer::playSeconds() const {
    // The result leaves timeScale out: 30 frames at a rate of 24 last 1.25 seconds.
    if (!animation_ || armature_->frameRate <= 0) {
        return 0;
    }
    return animation_->duration / armature_->frameRate;
}

float AnimationPlayer::currentFrame() const {
    if (!animation_) {
        return 0;
    }
    // Holds the end of a finished animation. Without this, one play of 30 frames that ran to frame
    // 31 would wrap round to frame 1.
    if (isCompleted()) {
        return animation_->duration;
    }
    const double frames = seconds_ * armature_->frameRate;
    return static_cast<float>(std::fmod(frames, static_cast<double>(animation_->duration)));
}

}  // namespace platform
