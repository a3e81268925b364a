#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/scene/affine.h"

namespace platform {

// The armature at one moment: each bone's place relative to its parent, and to the armature's
// object once composed; each slot's colour and picture.
struct Pose {
    struct Bone {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct Slot {
        Color color = Color::White();
        const std::string* picture = nullptr;  // points into the armature data; empty: nothing
    };
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Affine> boneToArmature;
};

// The value of keyframes at `frame`: eased between the keyframes around it, held before the first
// and after the last; `rest` when there are none.
float SampleKeys(const std::vector<Keyframe<float>>& keys, float frame, float rest);
Vec2 SampleKeys(const std::vector<Keyframe<Vec2>>& keys, float frame, Vec2 rest);
Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float frame, Color rest);
// Pictures switch at their keyframes.
const std::string* SampleKeys(const std::vector<Keyframe<std::string>>& keys, float frame,
                              const std::string* rest);

// The pose of `armature` at `frame` of `animation`, or at rest when it is null, with every bone's
// transform to the armature composed down its parent chain.
void SamplePose(const ArmatureData& armature, const AnimationData* animation, float frame,
                Pose& pose);

// Plays the animations of one armature: which one, how far in and how many times.
class AnimationPlayer {
  public:
    explicit AnimationPlayer(const ArmatureData& armature) : armature_(&armature) {}

    // Starts `name` from its beginning, `playTimes` times (0 for ever, -1 as its data says).
    // False, and nothing plays, when the armature has no such animation.
    bool Play(std::string_view name, int playTimes = -1);
    void Stop() { animation_ = nullptr; }
    // Moves the animation on by `seconds` of the clock, scaled by timeScale.
    void Advance(float seconds);

    // How fast the animation goes: 1 as its data says, 0 holds it where it is (it still counts as
    // playing).
    float timeScale = 1;

    const AnimationData* animation() const { return animation_; }
    // An animation has been started and has plays left.
    bool isPlaying() const { return animation_ && !isCompleted(); }
    bool isCompleted() const;
    // Plays finished since Play.
    int completedPlays() const;
    // The frame within the current play.
    float currentFrame() const;
    // Seconds of one play of the current animation at its data's rate; 0 when none plays.
    double playSeconds() const;

  private:
    const ArmatureData* armature_;
    const AnimationData* animation_ = nullptr;
    int playTimes_ = 0;
    double seconds_ = 0;
};

}  // namespace platform
