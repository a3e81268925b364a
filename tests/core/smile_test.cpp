/*
 * Checks how an emoji object finds its kind from its own name and moves itself by an offset that
 * belongs to that kind. The offset is multiplied by the object's scale and its y is turned down.
 * This happens as soon as the Smile is added, without a frame being run, so name and scale have to
 * be set first.
 */
#include "core/smile.h"

#include <gtest/gtest.h>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace trio {
namespace {

// An emoji object named `name` at scale 25 under a parent, carrying a Smile.
Smile& MakeSmile(platform::Scene& scene, const std::string& name) {
    platform::GameObject& parent = scene.CreateObject("cell");
    platform::GameObject& emoji = scene.CreateObject(name, &parent);
    emoji.transform().SetLocalScale({25, 25});
    return emoji.AddBehaviour<Smile>();
}

TEST(Smile, ReadsTheSameKindFromANameAndFromANumber) {
    platform::Scene scene;
    for (const std::string name : {"animLoveKiss", "9", "anim9"}) {
        const Smile& smile = MakeSmile(scene, name);
        EXPECT_EQ(smile.EmojiType, Emoji::LoveKiss) << name;
        // The offset (-0.05, 1.71) at scale 25, its y turned down.
        EXPECT_FLOAT_EQ(smile.correct.x, -1.25f) << name;
        EXPECT_FLOAT_EQ(smile.correct.y, -42.75f) << name;
        EXPECT_EQ(smile.transform().localPosition(), smile.correct) << name;
    }
}

TEST(Smile, CorrectingAfterAMoveOrResizePlacesItAgain) {
    platform::Scene scene;
    Smile& smile = MakeSmile(scene, "animSurprised");
    smile.transform().SetLocalPosition({300, 40});
    smile.transform().SetLocalScale({50, 50});
    // The result replaces the position (300, 40) and is not added to it: an offset of (0.01, 3.25)
    // at scale 50 gives (0.5, -162.5).
    smile.CorrectPosition();
    EXPECT_FLOAT_EQ(smile.transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(smile.transform().localPosition().y, -162.5f);
}

TEST(Smile, ANameOfNoKindIsAnErrorOfTheObject) {
    platform::Scene scene;
    platform::LogCapture log;
    // Adding the Smile only logs the error, while the direct call below throws it to the caller.
    MakeSmile(scene, "animSmirk");
    EXPECT_TRUE(log.Contains("the emoji object \"animSmirk\" is named after no emoji"));
    EXPECT_THROW(MakeSmile(scene, "15").InitCorrectPosition(), std::invalid_argument);
}

}  // namespace
}  // namespace trio
