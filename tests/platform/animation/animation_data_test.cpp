/*
 * Feeds JSON text straight to the skeleton and atlas readers and checks both what they return and
 * how they refuse bad input. Where the fault lies inside an armature, the skeleton is put together
 * from separate fragments for bones, slots and animations, so that a case spoils one and keeps the
 * others valid. Refusals are matched by the place and reason in the DataError's text, so rewording
 * a message in a reader means changing the strings expected here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/skeleton_reader.h"
#include "platform/animation/texture_atlas.h"
#include "platform/resources/data_error.h"

namespace platform {
namespace {

// A skeleton of one armature, "9,1", with these bones, slots and animations.
std::string Skeleton(const std::string& bones, const std::string& slots,
                     const std::string& animations = "[]") {
    // The arguments are pasted in as they stand, so each must be a complete JSON array, "[]" when
    // there is nothing to give.
    return R"({"frameRate": 30, "armatures": [{"name": "9,1", "bones": )" + bones +
           R"(, "slots": )" + slots + R"(, "animations": )" + animations + "}]}";
}

// The parent stands before its child: the reader resolves a parent only among the bones that come
// earlier.
const std::string kBones = R"([{"name": "root"}, {"name": "face", "parent": "root", "x": 100}])";
const std::string kSlots = R"([{"name": "face", "bone": "face", "picture": "face"}])";

TEST(AnimationData, ReadsASkeletonScaled) {
    const std::string animations = R"([{"name": "animation0", "duration": 60, "bones": [
        {"name": "face", "translate": [{"frame": 0, "y": 0, "easing": "quadOut"},
                                       {"frame": 30, "y": 50}]}]}])";
    // The last argument scales lengths: the bone's x of 100 becomes 1 and the keyframe's y of 50
    // becomes 0.5. Frames and the frame rate are left alone.
    const SkeletonData data = ReadSkeletonData(Skeleton(kBones, kSlots, animations),
                                               "Animations/9,1/9,1_ske", "9,1", 0.01f);
    ASSERT_EQ(data.armatures.size(), 1u);
    const ArmatureData& armature = data.armatures[0];
    EXPECT_EQ(armature.name, "9,1");
    EXPECT_EQ(armature.frameRate, 30);
    // A parent named in the JSON is held as an index into the bones, and "root" is at 0.
    EXPECT_EQ(armature.bones[1].parent, 0);
    EXPECT_FLOAT_EQ(armature.bones[1].position.x, 1);
    const AnimationData* animation = armature.FindAnimation("animation0");
    ASSERT_NE(animation, nullptr);
    // The JSON gives no playTimes, which reads as 0.
    EXPECT_EQ(animation->playTimes, 0);
    // These bones are the animation's tracks, not the armature's bones: index 0 is the only track,
    // the one for "face".
    EXPECT_FLOAT_EQ(animation->bones[0].translate[1].value.y, 0.5f);
    EXPECT_EQ(animation->bones[0].translate[0].easing, Easing::QuadOut);
}

TEST(AnimationData, AMalformedSkeletonNamesTheResourceAndThePlace) {
    // The expected text is a fragment of the message, so a case can check the resource path, the
    // place, the reason or a mix of them.
    struct Case {
        std::string text;
        std::string expected;
    };
    // Several cases sit just past a limit. The colour's third part is 2 where 1 is the most, two
    // keyframes both at frame 4 break the rule that frames must rise, and frame 12 falls outside a
    // duration of 9. The first case leaves the byte's number open, so it does not depend on where
    // the parser gives up.
    const Case cases[] = {
        {R"({"armatures": [)", "Animations/x_ske: byte "},
        {"[]", "Animations/x_ske: top: an object belongs here"},
        {R"({"frameRate": 1e999})", "Animations/x_ske: text: a number is too large to read"},
        {R"({"armatures": []})", "armatures: there is no armature"},
        {Skeleton(R"([{"name": "face", "parent": "head"}])", "[]"),
         "armatures[0].bones[0].parent: no bone \"head\" comes before this one"},
        {Skeleton(R"([{"name": "a"}, {"name": "a"}])", "[]"), "armatures[0].bones[1].name"},
        {Skeleton(kBones, R"([{"name": "eye", "bone": "eye"}])"),
         "armatures[0].slots[0].bone: there is no bone \"eye\""},
        {Skeleton(kBones, R"([{"name": "eye"}])"), "armatures[0].slots[0].bone: missing"},
        {Skeleton(kBones, R"([{"name": "eye", "bone": "face", "x": "left"}])"),
         "armatures[0].slots[0].x: a number belongs here"},
        {Skeleton(kBones, R"([{"name": "eye", "bone": "face", "color": [1, 1, 2, 1]}])"),
         "armatures[0].slots[0].color[2]"},
        {Skeleton(kBones, kSlots, R"([{"name": "a", "duration": 0}])"),
         "armatures[0].animations[0].duration: must be above 0"},
        {Skeleton(kBones, kSlots,
                  R"([{"name": "a", "duration": 9, "bones": [{"name": "leg", "rotate": []}]}])"),
         "armatures[0].animations[0].bones[0].name: there is no bone \"leg\""},
        {Skeleton(kBones, kSlots, R"([{"name": "a", "duration": 9, "bones": [{"name": "face",
            "rotate": [{"frame": 4, "value": 1}, {"frame": 4, "value": 2}]}]}])"),
         "bones[0].rotate[1].frame: not after the keyframe before it"},
        {Skeleton(kBones, kSlots, R"([{"name": "a", "duration": 9, "slots": [{"name": "face",
            "picture": [{"frame": 12, "value": "x"}]}]}])"),
         "slots[0].picture[0].frame: outside the animation's 0 to 9"},
        {Skeleton(kBones, kSlots, R"([{"name": "a", "duration": 9, "bones": [{"name": "face",
            "scale": [{"frame": 0, "easing": "wobble"}]}]}])"),
         "scale[0].easing: no easing is named \"wobble\""},
        {Skeleton(kBones, kSlots, R"([{"name": "a", "duration": 9, "playTimes": 1.5}])"),
         "animations[0].playTimes: a whole number belongs here"},
    };
    for (const Case& c : cases) {
        try {
            ReadSkeletonData(c.text, "Animations/x_ske", "x", 1);
            // Needed because the checks are in the catch block: a text that was read without an
            // exception would otherwise pass unnoticed.
            ADD_FAILURE() << "read without a fault: " << c.text;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what() << "\nexpected: " << c.expected;
            EXPECT_EQ(error.ResourcePath(), "Animations/x_ske");
        }
    }
}

TEST(AnimationData, ReadsAnAtlasAndRefusesRegionsOutsideItsPicture) {
    // Ends inside the open regions array, so each use has to add its region and the closing "]}".
    const std::string head = R"({"imagePath": "x_tex.png", "width": 64, "height": 32, "scale": 0.5,
        "regions": [)";
    const TextureAtlasData atlas =
        ReadTextureAtlas(head + R"({"name": "face", "x": 32, "y": 0, "width": 32, "height": 32}]})",
                         "Animations/x/x_tex", "x", 2);
    // The file's own scale is multiplied by the caller's: 0.5 × 2 = 1.
    EXPECT_FLOAT_EQ(atlas.scale, 1);
    ASSERT_NE(atlas.FindRegion("face"), nullptr);
    // The rectangle stays in the picture's pixels, whatever the scale. It also touches the right
    // and bottom edges exactly, 32 + 32 = 64 and 0 + 32 = 32, which is still inside.
    EXPECT_EQ(atlas.FindRegion("face")->pixels, (Rect{32, 0, 32, 32}));

    // In turn: 33 + 32 = 65 passes the width of 64, y is below 0, the width is empty, and 30 + 8 =
    // 38 passes the height of 32.
    const std::string outside[] = {
        R"({"name": "face", "x": 33, "y": 0, "width": 32, "height": 32})",
        R"({"name": "face", "x": 0, "y": -1, "width": 8, "height": 8})",
        R"({"name": "face", "x": 0, "y": 0, "width": 0, "height": 8})",
        R"({"name": "face", "x": 0, "y": 30, "width": 8, "height": 8})",
    };
    for (const std::string& region : outside) {
        try {
            ReadTextureAtlas(head + region + "]}", "Animations/x/x_tex", "x", 1);
            ADD_FAILURE() << "read without a fault: " << region;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("Animations/x/x_tex: regions[0]: the region"),
                      std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(ReadTextureAtlas(R"({"width": 4, "height": 4})", "a", "a", 1), DataError)
        << "no imagePath";
}

}  // namespace
}  // namespace platform
