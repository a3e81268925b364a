/*
 * Drives bodies through whole scene frames and compares transforms and velocities with values
 * worked out by hand, in pixels and seconds with y pointing up. A case builds a Scene, then a
 * Physics2D on it, then objects with colliders and a Rigidbody2D; frames of kStep carry the
 * simulation forward, and the results are read back from the transform or the body. The floor
 * tests share one geometry, a top at y = 120, so a circle of radius 50 rests at 170. The last test
 * leaves the scene's frames out and calls Physics2D::Step directly to count fixed steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace platform {
namespace {

using testing_support::kStep;

// The added half rounds the quotient to the nearest whole frame: 0.5 seconds at sixty steps a
// second is 30 frames, even if the float division lands just under 30, where a plain cast would
// give 29.
void RunSeconds(Scene& scene, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kStep + 0.5f); ++frame) {
        scene.RunFrame(kStep);
    }
}

// A floor 1080 wide whose top is at y = 120.
GameObject& MakeFloor(Scene& scene) {
    GameObject& floor = scene.CreateObject("Floor");
    // The collider is centred on the object, so the top is 100 + 40 / 2 = 120, and the floor spans
    // x from 0 to 1080.
    floor.transform().SetLocalPosition({540, 100});
    floor.AddBehaviour<BoxCollider2D>(Vec2{1080, 40});
    return floor;
}

// Looks at one fall per case twice: after half a second, still in the air, and after three seconds
// in all, when it must lie still. The kind of floor must make no difference to the resting height,
// and neither must the way the circle comes by its radius of 50.
TEST(Rigidbody, FallsUnderGravityAndRestsOnTheFloor) {
    struct Case {
        const char* name;
        std::function<void(GameObject& floor)> floorBody;
        std::function<void(Scene&, GameObject& emoji)> shape;
        // Where the emoji's centre comes to rest.
        float restingY;
    };
    const auto noBody = [](GameObject&) {};
    const auto circle = [](Scene&, GameObject& emoji) {
        emoji.AddBehaviour<CircleCollider2D>(50.0f);
    };
    const Case cases[] = {
        {"on a floor without a body", noBody, circle, 170},
        {"on a kinematic floor",
         [](GameObject& floor) { floor.AddBehaviour<Rigidbody2D>(BodyType::Kinematic); }, circle,
         170},
        {"on a static floor",
         [](GameObject& floor) { floor.AddBehaviour<Rigidbody2D>(BodyType::Static); }, circle, 170},
        {"a circle scaled up by its object", noBody,
         [](Scene&, GameObject& emoji) {
             // The radius in the world is 25 * 2 = 50, so the resting height stays 120 + 50 = 170.
             emoji.transform().SetLocalScale({2, 2});
             emoji.AddBehaviour<CircleCollider2D>(25.0f);
         },
         170},
        {"a collider on a child without a body of its own is carried", noBody,
         [](Scene& scene, GameObject& emoji) {
             GameObject& face = scene.CreateObject("Face", &emoji);
             // The child's circle rests with its centre at 170 and the emoji sits 100 above it,
             // hence 270.
             face.transform().SetLocalPosition({0, -100});
             face.AddBehaviour<CircleCollider2D>(50.0f);
         },
         270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Physics2D physics(scene);
        c.floorBody(MakeFloor(scene));
        GameObject& emoji = scene.CreateObject("Emoji");
        emoji.transform().SetLocalPosition({540, 1000});
        c.shape(scene, emoji);
        // The body is added after the colliders, so it has to take up shapes that already exist,
        // on its own object or on a child.
        auto& body = emoji.AddBehaviour<Rigidbody2D>();

        RunSeconds(scene, 0.5f);
        // Distance fallen is g * t² / 2 with t = 0.5, so t² = 0.25; the minus makes it positive,
        // gravity's y being negative. The tolerance of 15 below leaves room for fixed steps, which
        // do not follow the parabola exactly.
        const float fallen = -0.5f * Physics2D::kDefaultGravity.y * 0.25f;
        EXPECT_NEAR(emoji.transform().position().y, 1000 - fallen, 15);
        EXPECT_NEAR(body.velocity().y, Physics2D::kDefaultGravity.y * 0.5f, 30);

        RunSeconds(scene, 2.5f);
        EXPECT_NEAR(emoji.transform().position().y, c.restingY, 2);
        EXPECT_NEAR(emoji.transform().position().x, 540, 0.5f);
        EXPECT_NEAR(body.velocity().y, 0, 1);
    }
}

// An emoji of radius 50 that has come to rest, asleep, on the floor.
struct RestingEmoji {
    Scene scene;
    // Members are built in the order written: the scene must exist before the physics takes it and
    // before objects are made in it. On destruction the physics goes before the scene.
    Physics2D physics{scene};
    GameObject& floor = MakeFloor(scene);
    GameObject& emoji = scene.CreateObject("Emoji");
    CircleCollider2D& circle = emoji.AddBehaviour<CircleCollider2D>(50.0f);

    explicit RestingEmoji(std::optional<BodyType> floorBody) {
        if (floorBody) {
            floor.AddBehaviour<Rigidbody2D>(*floorBody);
        }
        // One pixel above the resting height of 120 + 50 = 170, so it lands gently and has nearly
        // two seconds left to settle.
        emoji.transform().SetLocalPosition({540, 171});
        emoji.AddBehaviour<Rigidbody2D>();
        RunSeconds(scene, 2);
    }
};

// The changes are made between frames, and none of them calls the emoji's Rigidbody2D. A body that
// slept on would still be found at (540, 170), which no case accepts.
TEST(Rigidbody, ARestingBodyWakesToChangesAroundIt) {
    struct Case {
        const char* name;
        std::optional<BodyType> floorBody;
        std::function<void(RestingEmoji&)> change;
        // The emoji's resting place after the change; null when it falls away.
        std::optional<Vec2> restsAt;
    };
    const auto moveFloorDown = [](RestingEmoji& r) { r.floor.transform().SetPosition({540, 95}); };
    const Case cases[] = {
        {"the floor hidden", {}, [](RestingEmoji& r) { r.floor.SetActive(false); }, {}},
        {"the floor destroyed", {}, [](RestingEmoji& r) { r.scene.Destroy(r.floor); }, {}},
        {"the floor moved down", {}, moveFloorDown, Vec2{540, 165}},
        {"a static body's floor moved down", BodyType::Static, moveFloorDown, Vec2{540, 165}},
        {"the floor moved up into it",
         {},
         [](RestingEmoji& r) {
             // The floor's top is now 130 + 20 = 150, so the emoji must be pushed up to 150 + 50 =
             // 200.
             r.floor.transform().SetPosition({540, 130});
         },
         Vec2{540, 200}},
        {"a block the game puts against its side",
         {},
         [](RestingEmoji& r) {
             GameObject& block = r.scene.CreateObject("Block");
             // The block covers x from 440 to 500 while the emoji's left side is at 490, so the
             // overlap of 10 pushes it from 540 to 550.
             block.transform().SetLocalPosition({470, 170});
             block.AddBehaviour<BoxCollider2D>(Vec2{60, 60});
         },
         Vec2{550, 170}},
        {"its radius set anew",
         {},
         [](RestingEmoji& r) { r.circle.SetRadius(100); },
         Vec2{540, 220}},
        {"its object scaled",
         {},
         [](RestingEmoji& r) {
             r.emoji.transform().SetLocalScale({2, 2});
         },
         Vec2{540, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestingEmoji resting(c.floorBody);
        ASSERT_NEAR(resting.emoji.transform().position().y, 170, 2);
        c.change(resting);
        RunSeconds(resting.scene, 2);
        const Vec3 at = resting.emoji.transform().position();
        if (c.restsAt) {
            EXPECT_NEAR(at.x, c.restsAt->x, 2);
            EXPECT_NEAR(at.y, c.restsAt->y, 2);
        } else {
            EXPECT_LT(at.y, -1000);
        }
    }
}

TEST(Rigidbody, WritesItsPoseIntoTheTransformUnderATurnedParent) {
    Scene scene;
    Physics2D physics(scene);
    GameObject& board = scene.CreateObject("Board");
    board.transform().SetLocalPosition({300, 300});
    board.transform().SetLocalRotation(90);
    GameObject& emoji = scene.CreateObject("Emoji", &board);
    emoji.transform().SetLocalPosition({0, 0, 5});
    emoji.AddBehaviour<CircleCollider2D>(20.0f);
    auto& body = emoji.AddBehaviour<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity({120, 0});
    // The emoji starts at its parent's 90 degrees and turns 90 more in one second, which makes 180
    // in the world and 90 relative to the board.
    body.SetAngularVelocity(90);

    RunSeconds(scene, 1);
    const Transform& transform = emoji.transform();
    EXPECT_NEAR(transform.position().x, 420, 0.5f);
    EXPECT_NEAR(transform.position().y, 300, 0.5f);
    EXPECT_NEAR(transform.rotation(), 180, 0.5f);
    // The parent turns the world's +x into its own -y.
    EXPECT_NEAR(transform.localPosition().x, 0, 0.5f);
    EXPECT_NEAR(transform.localPosition().y, -120, 0.5f);
    EXPECT_NEAR(transform.localRotation(), 90, 0.5f);
    EXPECT_EQ(transform.localPosition().z, 5);
}

TEST(Rigidbody, GameCodeMovesBodiesThroughTheirTransforms) {
    Scene scene;
    Physics2D physics(scene);
    GameObject& emoji = scene.CreateObject("Emoji");
    emoji.AddBehaviour<CircleCollider2D>(20.0f);
    auto& falling = emoji.AddBehaviour<Rigidbody2D>();
    GameObject& thorn = scene.CreateObject("Thorn");
    thorn.transform().SetLocalPosition({-500, 0});
    thorn.AddBehaviour<BoxCollider2D>(Vec2{20, 20});
    auto& kinematic = thorn.AddBehaviour<Rigidbody2D>(BodyType::Kinematic);
    scene.RunFrame(kStep);

    // A dynamic body put somewhere goes on falling from there.
    emoji.transform().SetPosition({800, 2000});
    emoji.transform().SetRotation(30);
    scene.RunFrame(kStep);
    EXPECT_NEAR(emoji.transform().position().x, 800, 0.01f);
    EXPECT_LT(emoji.transform().position().y, 2000);
    EXPECT_GT(emoji.transform().position().y, 1980);
    EXPECT_NEAR(emoji.transform().rotation(), 30, 0.01f);
    EXPECT_LT(falling.velocity().y, 0);

    // A kinematic body stays exactly where it is put (13.32 would not survive a trip to
    // metres and back), and moves by its velocity from there.
    thorn.transform().SetPosition({13.32f, 70});
    scene.RunFrame(kStep);
    EXPECT_EQ(thorn.transform().position(), (Vec3{13.32f, 70}));
    kinematic.SetVelocity({60, 0});
    scene.RunFrame(kStep);
    EXPECT_NEAR(thorn.transform().position().x, 14.32f, 0.01f);
    EXPECT_NEAR(thorn.transform().position().y, 70, 0.01f);
}

TEST(Rigidbody, ABodyUnderAMovingBodyKeepsItsOwnCourse) {
    Scene scene;
    Physics2D physics(scene);
    GameObject& tray = scene.CreateObject("Tray");
    GameObject& emoji = scene.CreateObject("Emoji", &tray);
    emoji.AddBehaviour<CircleCollider2D>(20.0f);
    // The child's body comes first, so the parent's must still be written back before it.
    emoji.AddBehaviour<Rigidbody2D>().SetGravityScale(0);
    tray.AddBehaviour<Rigidbody2D>(BodyType::Kinematic).SetVelocity({60, 0});

    // The tray travels 60 while the child's world position must stay at 0, so the child's local x
    // has to become 0 - 60 = -60.
    RunSeconds(scene, 1);
    EXPECT_NEAR(tray.transform().position().x, 60, 0.01f);
    EXPECT_NEAR(emoji.transform().position().x, 0, 0.01f);
    EXPECT_NEAR(emoji.transform().localPosition().x, -60, 0.01f);
}

TEST(Rigidbody, ForcesAccelerateByMassWhateverTheColliders) {
    struct Case {
        const char* name;
        Vec2 boxSize;
    };
    const Case cases[] = {{"small box", {20, 20}}, {"large box", {300, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Physics2D physics(scene);
        GameObject& emoji = scene.CreateObject("Emoji");
        emoji.AddBehaviour<BoxCollider2D>(c.boxSize);
        auto& body = emoji.AddBehaviour<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetMass(2);

        body.AddForce({1200, 0});
        scene.RunFrame(kStep);
        // 1200 / 2 pixels per second squared for one step.
        EXPECT_NEAR(body.velocity().x, 10, 0.01f);
        scene.RunFrame(kStep);
        // A force lasts for one step: without a new push the velocity stays at 10 instead of
        // reaching 20.
        EXPECT_NEAR(body.velocity().x, 10, 0.01f);

        // Pushed to the right above its centre, it turns clockwise.
        body.AddForceAtPosition({1200, 0}, {0, 10});
        scene.RunFrame(kStep);
        EXPECT_NEAR(body.velocity().x, 20, 0.01f);
        EXPECT_LT(body.angularVelocity(), 0);
    }
}

TEST(Rigidbody, SettingsKeptWhileHiddenAndTakenBackWhenShown) {
    Scene scene;
    Physics2D physics(scene);
    GameObject& emoji = scene.CreateObject("Emoji");
    emoji.AddBehaviour<CircleCollider2D>(20.0f);
    auto& body = emoji.AddBehaviour<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetVelocity({60, 0});
    scene.RunFrame(kStep);
    ASSERT_NEAR(emoji.transform().position().x, 1, 0.01f);

    // Hiding takes effect at once, before a frame runs. Position and velocity keep their values
    // meanwhile, so once shown the body goes on from x = 1 at 60 a second and reaches 2 after one
    // step.
    emoji.SetActive(false);
    EXPECT_FALSE(body.simulated());
    scene.RunFrame(kStep);
    EXPECT_NEAR(emoji.transform().position().x, 1, 0.01f);
    EXPECT_NEAR(body.velocity().x, 60, 0.01f);

    emoji.SetActive(true);
    EXPECT_TRUE(body.simulated());
    scene.RunFrame(kStep);
    EXPECT_NEAR(emoji.transform().position().x, 2, 0.01f);
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
}

// Step returns how many fixed steps it took. Time short of a step is carried over, so half steps
// give 0, 1, 0, while time beyond the cap is dropped: after the one-second frame, a normal frame
// takes a single step.
TEST(PhysicsStep, TakesWholeFixedStepsAndDropsTimeBeyondTheCap) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"a frame a step long", {kStep, kStep}, {1, 1}},
        {"a frame two steps long", {2 * kStep}, {2}},
        {"short frames add up", {kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0}},
        {"a long frame takes the most steps and leaves nothing owed",
         {1.0f, kStep},
         {Physics2D::kMaxStepsPerFrame, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Physics2D physics(scene);
        std::vector<int> steps;
        for (float frame : c.frames) {
            steps.push_back(physics.Step(frame));
        }
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
}  // namespace platform
