/*
 * Checks which world points a collider holds and which rigidbody carries it. Colliders are built
 * on objects of a real scene and asked directly, mostly without running a frame, so changes to
 * shape, transform, parent or activity have to show in the very next answer. The expected points
 * are worked out by hand from scale, then rotation, then position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace platform {
namespace {

struct Probe {
    Vec2 point;
    bool inside;
};

// Values are relative to the parent, which for a root object means the world. Rotation is in
// degrees, counterclockwise.
void Place(GameObject& object, Vec2 position, float rotation, Vec2 scale) {
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);
}

// An L-shaped outline, 40 by 40 with arms 10 thick, whose notch its convex hull would cover.
const std::vector<Vec2> kEll{{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}};

TEST(ColliderOverlapPoint, FollowsTheObjectsPositionRotationAndScale) {
    struct Case {
        const char* name;
        // Builds the collider in the scene it is given, which has to outlive the returned
        // reference.
        std::function<Collider2D&(Scene&)> make;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"box with an offset, turned a quarter and stretched along its own x",
         [](Scene& scene) -> Collider2D& {
             GameObject& tile = scene.CreateObject("Tile");
             // Scale comes before the turn: local (20, 0) stretches to (40, 0), turns to (0, 40)
             // and lands on (200, 340), the first probe.
             Place(tile, {200, 300}, 90, {2, 1});
             // Local x spans -10..30 and y -10..10; in the world x spans 190..210, y 280..360.
             return tile.AddBehaviour<BoxCollider2D>(Vec2{40, 20}, Vec2{10, 0});
         },
         {{{200, 340}, true},
          {{200, 285}, true},
          {{208, 320}, true},
          {{200, 365}, false},
          {{200, 275}, false},
          {{212, 320}, false},
          // Where the box would be if the rotation were ignored.
          {{240, 300}, false}}},
        {"circle under an uneven scale keeps round with the larger factor; its offset turns",
         [](Scene& scene) -> Collider2D& {
             GameObject& ball = scene.CreateObject("Ball");
             // The probes at x 114 and 116 lie 29 and 31 from the centre, on either side of the
             // radius. The last one, (120, 115), would be inside if the offset were scaled but not
             // turned, with the centre at (100, 115).
             Place(ball, {100, 100}, 90, {1, 3});
             // Offset (0, 5) scales to (0, 15) and turns to (-15, 0): radius 30 about (85, 100).
             return ball.AddBehaviour<CircleCollider2D>(10.0f, Vec2{0, 5});
         },
         {{{85, 129}, true},
          {{114, 100}, true},
          {{60, 100}, true},
          {{85, 131}, false},
          {{116, 100}, false},
          {{120, 115}, false}}},
        {"concave polygon with an offset on a turned child of a scaled parent",
         [](Scene& scene) -> Collider2D& {
             GameObject& board = scene.CreateObject("Board");
             Place(board, {500, 500}, 0, {2, 2});
             GameObject& piece = scene.CreateObject("Piece", &board);
             // The offset is added to the outline first. World (520, 530) is local (0, -15), which
             // is (20, 5) on the outline, inside the lower arm. World (520, 500) is (20, 20) on
             // the outline: within the hull's slanted edge, where x + y is 50, but in the notch.
             Place(piece, {10, 0}, 180, {1, 1});
             // Local (x, y) lands at (520 - 2x, 500 - 2y); the outline spans -20..20 locally.
             return piece.AddBehaviour<PolygonCollider2D>(kEll, Vec2{-20, -20});
         },
         {{{520, 530}, true},
          {{550, 470}, true},
          // The notch: inside the hull, outside the outline.
          {{520, 500}, false},
          {{490, 470}, false},
          {{470, 530}, false}}},
        {"polygon wound clockwise and mirrored by a negative scale",
         [](Scene& scene) -> Collider2D& {
             GameObject& shard = scene.CreateObject("Shard");
             // The mirror puts the square at x -40..0 and reverses its winding, so the outline is
             // clockwise locally and counterclockwise in the world.
             Place(shard, {0, 0}, 0, {-1, 1});
             return shard.AddBehaviour<PolygonCollider2D>(
                 std::vector<Vec2>{{0, 0}, {0, 40}, {40, 40}, {40, 0}});
         },
         {{{-20, 20}, true}, {{-39, 1}, true}, {{20, 20}, false}, {{-20, 41}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so no object of an earlier one is left in it.
        Scene scene;
        Collider2D& collider = c.make(scene);
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(collider.OverlapPoint(probe.point), probe.inside)
                << "at (" << probe.point.x << ", " << probe.point.y << ")";
        }
    }
}

TEST(ColliderOverlapPoint, ShapesWithoutAreaHoldNothing) {
    struct Case {
        const char* name;
        std::function<Collider2D&(GameObject&)> make;
    };
    const Case cases[] = {
        {"box of no width",
         [](GameObject& o) -> Collider2D& {
             // The origin lies on this line, as it lies on the other shapes below, so a check that
             // counted edges as inside would fail here.
             return o.AddBehaviour<BoxCollider2D>(Vec2{0, 50});
         }},
        {"circle of no radius",
         [](GameObject& o) -> Collider2D& { return o.AddBehaviour<CircleCollider2D>(0.0f); }},
        {"polygon of two points",
         [](GameObject& o) -> Collider2D& {
             return o.AddBehaviour<PolygonCollider2D>(std::vector<Vec2>{{-10, 0}, {10, 0}});
         }},
        {"polygon on a line",
         [](GameObject& o) -> Collider2D& {
             return o.AddBehaviour<PolygonCollider2D>(std::vector<Vec2>{{-10, 0}, {0, 0}, {10, 0}});
         }},
        {"box on an object scaled to nothing",
         [](GameObject& o) -> Collider2D& {
             // A scale of zero has no inverse, so a point cannot simply be taken back into local
             // space.
             o.transform().SetLocalScale({0, 0});
             return o.AddBehaviour<BoxCollider2D>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        GameObject& object = scene.CreateObject("Empty");
        Collider2D& collider = c.make(object);
        EXPECT_FALSE(collider.OverlapPoint({0, 0}));
        // Having no area also means giving no pieces, not pieces that are degenerate.
        EXPECT_TRUE(collider.WorldPieces().empty());
    }
}

TEST(ColliderOverlapPoint, SettingTheShapeAnewTakesEffect) {
    Scene scene;
    GameObject& object = scene.CreateObject("Emoji");
    auto& polygon = object.AddBehaviour<PolygonCollider2D>();
    // A polygon made without points is allowed and holds nothing until it gets some.
    EXPECT_FALSE(polygon.OverlapPoint({5, 5}));
    polygon.SetPoints(kEll);
    EXPECT_TRUE(polygon.OverlapPoint({5, 5}));
    // The outline now spans x 100..140, so (105, 5) is the place on it that (5, 5) was before.
    polygon.SetOffset({100, 0});
    EXPECT_FALSE(polygon.OverlapPoint({5, 5}));
    EXPECT_TRUE(polygon.OverlapPoint({105, 5}));
}

TEST(ColliderOverlapPoint, OnlyAShownObjectThatStaysCounts) {
    Scene scene;
    GameObject& board = scene.CreateObject("Board");
    GameObject& emoji = scene.CreateObject("Emoji", &board);
    auto& circle = emoji.AddBehaviour<CircleCollider2D>(20.0f);
    ASSERT_TRUE(circle.OverlapPoint({0, 0}));

    // The collider's own object stays active; hiding its parent is enough to take it out.
    board.SetActive(false);
    EXPECT_FALSE(circle.OverlapPoint({0, 0}));
    board.SetActive(true);
    EXPECT_TRUE(circle.OverlapPoint({0, 0}));
    // Destroying the parent counts at once, before a frame has run.
    scene.Destroy(board);
    EXPECT_FALSE(circle.OverlapPoint({0, 0}));
}

TEST(ColliderAttachedRigidbody, IsTheNearestBodyUpTheHierarchyAsItNowStands) {
    Scene scene;
    GameObject& shelf = scene.CreateObject("Shelf");
    GameObject& row = scene.CreateObject("Row", &shelf);
    GameObject& emoji = scene.CreateObject("Emoji", &row);
    auto& box = emoji.AddBehaviour<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);

    // The body is added after the collider and two levels above it, so the answer cannot be one
    // fixed when the collider was made.
    auto& shelfBody = shelf.AddBehaviour<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &shelfBody);
    auto& rowBody = row.AddBehaviour<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rowBody) << "the nearer one";

    // Destroys the body alone. Its object stays in the hierarchy, and the search has to pass over
    // it up to the shelf.
    scene.Destroy(rowBody);
    EXPECT_EQ(box.attachedRigidbody(), &shelfBody) << "one being destroyed no longer carries it";
    GameObject& floor = scene.CreateObject("Floor");
    emoji.SetParent(&floor);
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "moved away from every body";
    // Runs a frame after the destruction and the move, then checks that the lookup still follows a
    // new parent.
    scene.RunFrame(testing_support::kStep);
    emoji.SetParent(&shelf);
    EXPECT_EQ(box.attachedRigidbody(), &shelfBody);
}

}  // namespace
}  // namespace platform
