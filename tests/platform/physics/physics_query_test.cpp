/*
 * Checks the order and the membership of what a point query on a whole scene returns. Results run
 * against the drawing order: later siblings before earlier ones, children before their parent, and
 * later colliders of one object before its earlier ones. The query has to follow changes to the
 * hierarchy, to visibility and to destruction as they happen, and to know colliders that were
 * there before the physics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// "Object" for each collider, or "Object#n" for the n-th of several on one object.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (const Collider2D* collider : colliders) {
        const GameObject& object = collider->gameObject();
        std::string name = object.name();
        // The count takes in behaviours of every kind, and the number added is the collider's
        // position among them, starting at 0.
        if (object.BehaviourCount() > 1) {
            for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
                if (&object.BehaviourAt(i) == collider) {
                    name += "#" + std::to_string(i);
                }
            }
        }
        names.push_back(name);
    }
    return names;
}

TEST(PhysicsOverlapPointAll, TopmostInDrawingOrderComesFirst) {
    Scene scene;
    // Made after the scene it works on, so it is destroyed first.
    Physics2D physics(scene);
    GameObject& board = scene.CreateObject("Board");
    board.AddBehaviour<BoxCollider2D>(Vec2{400, 400});
    GameObject& back = scene.CreateObject("Back", &board);
    back.AddBehaviour<CircleCollider2D>(50.0f);
    GameObject& stack = scene.CreateObject("Stack", &board);
    // Two colliders on one object: the one added later counts as lying above, so #1 is expected
    // before #0.
    stack.AddBehaviour<BoxCollider2D>();
    stack.AddBehaviour<CircleCollider2D>();
    GameObject& top = scene.CreateObject("Top", &stack);
    top.AddBehaviour<CircleCollider2D>(10.0f);
    GameObject& overlay = scene.CreateObject("Overlay");
    overlay.AddBehaviour<BoxCollider2D>();
    // Made last, but drawn first of the board's children once moved there.
    GameObject& under = scene.CreateObject("Under", &board);
    under.AddBehaviour<BoxCollider2D>();
    // The board's children are now Under, Back, Stack. Read from the top, Stack comes with its
    // child Top ahead of it, then Back, then Under, and the board last.
    under.SetSiblingIndex(0);

    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Overlay", "Top", "Stack#1", "Stack#0", "Back", "Under",
                                        "Board"}));
    // Only those holding the point.
    EXPECT_EQ(Names(physics.OverlapPointAll({150, 150})), (std::vector<std::string>{"Board"}));
    EXPECT_TRUE(physics.OverlapPointAll({500, 500}).empty());

    // Index 2 is the last place among the three children, which lifts Back above Stack and also
    // above Stack's child Top.
    back.SetSiblingIndex(2);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Overlay", "Back", "Top", "Stack#1", "Stack#0", "Under",
                                        "Board"}));
}

TEST(PhysicsOverlapPointAll, HiddenAndDestroyedCollidersAreNotFound) {
    Scene scene;
    Physics2D physics(scene);
    GameObject& board = scene.CreateObject("Board");
    GameObject& emoji = scene.CreateObject("Emoji", &board);
    emoji.AddBehaviour<CircleCollider2D>();
    GameObject& thorn = scene.CreateObject("Thorn");
    thorn.AddBehaviour<BoxCollider2D>();
    GameObject& hidden = scene.CreateObject("Hidden");
    // Hidden before it gets its collider, so that collider first becomes visible through the later
    // SetActive(true).
    hidden.SetActive(false);
    hidden.AddBehaviour<BoxCollider2D>();

    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (std::vector<std::string>{"Thorn", "Emoji"}));
    board.SetActive(false);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (std::vector<std::string>{"Thorn"}));
    board.SetActive(true);
    hidden.SetActive(true);
    scene.Destroy(thorn);
    // Still in the hierarchy until the end of the frame, but no longer counted.
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Hidden", "Emoji"}));
    // The frame removes the destroyed object for good, after which its reference must not be used;
    // the answer has to stay the same.
    scene.RunFrame(Physics2D::kFixedStep);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})),
              (std::vector<std::string>{"Hidden", "Emoji"}));
}

TEST(PhysicsOverlapPointAll, TakesInCollidersShownBeforeThePhysicsWasMade) {
    Scene scene;
    GameObject& emoji = scene.CreateObject("Emoji");
    emoji.AddBehaviour<CircleCollider2D>();
    // Only a Physics2D made on the scene registers there; asking for it does not create one.
    ASSERT_EQ(Physics2D::Of(scene), nullptr);

    Physics2D physics(scene);
    EXPECT_EQ(Physics2D::Of(scene), &physics);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (std::vector<std::string>{"Emoji"}));
    // A scene takes one physics at a time. The braces matter: with parentheses the statement would
    // declare a variable named scene instead of building a second physics on this one.
    EXPECT_THROW(Physics2D{scene}, std::logic_error);
}

}  // namespace
}  // namespace platform
