/*
 * Checks the arithmetic of posing on armatures built in memory, with no files or drawing. It goes
 * from the bottom up: bone transforms composed at rest, then values sampled between keyframes,
 * then whole animations laid over the rest pose, and last the player that turns seconds into
 * frames and counted plays. The expected numbers are small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_player.h"

namespace platform {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AnimationPose, BonesComposeDownTheirParentChain) {
    ArmatureData armature;
    // Each bone gives its name, its parent's index (-1 for none), position, rotation in degrees
    // and scale.
    armature.bones = {
        {"root", -1, {10, 0}, 90, {1, 1}},
        {"arm", 0, {5, 0}, 0, {2, 2}},
        {"hand", 1, {1, 0}, 0, {1, 1}},
    };
    Pose pose;
    // Without an animation the pose is the armature at rest.
    SamplePose(armature, nullptr, 0, pose);

    // The root's quarter turn takes the arm's offset (5, 0) to (0, 5), and the root's own (10, 0)
    // is added.
    ExpectNear(pose.boneToArmature[1].Apply({}), {10, 5});
    // One unit along the hand is two along the turned, doubled arm.
    ExpectNear(pose.boneToArmature[2].Apply({}), {10, 7});
    // A direction is turned and scaled but not moved, so the (10, 7) of the point above plays no
    // part.
    ExpectNear(pose.boneToArmature[2].ApplyToDirection({1, 0}), {0, 2});
}

TEST(AnimationPose, EasingsShapeTheWayBetweenKeyframes) {
    struct Case {
        Easing easing;
        float frame;
        float expected;
    };
    // The value goes from 0 to 100 over ten frames. Frame 5 is halfway, so QuadIn gives 0.5² =
    // 0.25, or 25, and QuadOut mirrors it at 75. QuadInOut at a quarter gives 2 × 0.25² = 0.125,
    // or 12.5. Step keeps the first value right up to the next key, and frames outside the keys,
    // -3 and 12, take the nearest key's value.
    const Case cases[] = {
        {Easing::Linear, 5, 50},          {Easing::Step, 5, 0},
        {Easing::Step, 9.99f, 0},         {Easing::QuadIn, 5, 25},
        {Easing::QuadOut, 5, 75},         {Easing::QuadInOut, 2.5f, 12.5f},
        {Easing::QuadInOut, 7.5f, 87.5f}, {Easing::SineInOut, 5, 50},
        {Easing::Linear, -3, 0},          {Easing::Linear, 10, 100},
        {Easing::Linear, 12, 100},
    };
    for (const Case& c : cases) {
        // A key's easing shapes the stretch that follows it, so the easing under test goes on the
        // first key.
        const std::vector<Keyframe<float>> keys{{0, 0, c.easing}, {10, 100, Easing::Linear}};
        EXPECT_NEAR(SampleKeys(keys, c.frame, -1), c.expected, 1e-3f)
            << "easing " << static_cast<int>(c.easing) << " at frame " << c.frame;
    }
    const std::vector<Keyframe<float>> backOut{{0, 0, Easing::BackOut}, {10, 100}};
    EXPECT_GT(SampleKeys(backOut, 7, 0), 100) << "overshoots before it settles";
    EXPECT_EQ(SampleKeys(std::vector<Keyframe<float>>{}, 3, -1), -1) << "no keys: the rest value";
}

TEST(AnimationPose, AnimationsMoveBonesAndSlotsFromTheirRest) {
    ArmatureData armature;
    armature.bones = {{"face", -1, {0, 10}, 30, {2, 1}}};
    armature.slots = {{"eye", 0, "open", {1, 0.5f, 1, 1}, {}, 0, {1, 1}}};
    AnimationData blink;
    blink.name = "blink";
    blink.duration = 20;
    // The tracks are offsets from the rest, not replacements for it: translation and rotation are
    // added, scale is multiplied.
    blink.bones = {
        {0, {{0, {0, 0}}, {10, {4, 2}}}, {{0, 0}, {10, 10}}, {{0, {1, 1}}, {10, {3, 1}}}}};
    blink.slots = {
        {0, {{0, {1, 1, 1, 1}}, {10, {1, 1, 1, 0}}}, {{0, "open"}, {8, "shut"}, {12, ""}}}};

    Pose pose;
    SamplePose(armature, &blink, 5, pose);
    // Frame 5 is halfway to the keys at 10, so the rest position (0, 10) gains (2, 1), the
    // rotation is 30 + 5, and the scale is (2, 1) × (2, 1).
    ExpectNear(pose.bones[0].position, {2, 11});
    EXPECT_FLOAT_EQ(pose.bones[0].rotation, 35);
    ExpectNear(pose.bones[0].scale, {4, 1});
    // Colours are multiplied part by part: the rest's green of 0.5 stays under a track of 1, while
    // alpha fades to half.
    EXPECT_FLOAT_EQ(pose.slots[0].color.g, 0.5f);
    EXPECT_FLOAT_EQ(pose.slots[0].color.a, 0.5f);
    // Pictures do not blend; each holds until the next key, so the change waits for frame 8.
    EXPECT_EQ(*pose.slots[0].picture, "open");

    // The same pose is filled again, so sampling must overwrite what the earlier call left in it.
    SamplePose(armature, &blink, 9, pose);
    EXPECT_EQ(*pose.slots[0].picture, "shut");
    SamplePose(armature, &blink, 15, pose);
    EXPECT_EQ(*pose.slots[0].picture, "");
}

class AnimationPlayerTest : public ::testing::Test {
  protected:
    AnimationPlayerTest() {
        armature.frameRate = 10;
        AnimationData twice;
        twice.name = "twice";
        twice.duration = 20;  // two seconds
        twice.playTimes = 2;
        armature.animations.push_back(twice);
    }

    ArmatureData armature;
};

TEST_F(AnimationPlayerTest, PlayCountsEndOrRepeatThePlays) {
    struct Case {
        int playTimes;
        float seconds;
        bool playing;
        int completed;
        float frame;
    };
    // A play is 20 frames, and the clock runs at ten a second. Three seconds are 30 frames, one
    // whole play and 10 frames of the next; nine seconds of endless play are 90 frames, four plays
    // and 10. Once the last play is over, the frame stays at 20 however much time is left.
    const Case cases[] = {
        {-1, 1, true, 0, 10},                            // the data's own count, two plays
        {-1, 3, true, 1, 10},    {-1, 5, false, 2, 20},  // held at its last frame
        {0, 9, true, 4, 10},                             // for ever
        {1, 2.5f, false, 1, 20}, {3, 5, true, 2, 10},
    };
    for (const Case& c : cases) {
        AnimationPlayer player(armature);
        ASSERT_TRUE(player.Play("twice", c.playTimes));
        // One step may cross several plays, and each of them has to be counted.
        player.Advance(c.seconds);
        EXPECT_EQ(player.isPlaying(), c.playing) << c.playTimes << " plays, " << c.seconds << " s";
        EXPECT_EQ(player.completedPlays(), c.completed) << c.playTimes << " plays, " << c.seconds;
        EXPECT_NEAR(player.currentFrame(), c.frame, 1e-3f)
            << c.playTimes << " plays, " << c.seconds;
    }
}

TEST_F(AnimationPlayerTest, AnUnknownNamePlaysNothing) {
    AnimationPlayer player(armature);
    EXPECT_FALSE(player.Play("dance"));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.animation(), nullptr);
}

}  // namespace
}  // namespace platform
