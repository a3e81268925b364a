/*
 * Checks how a rectangle gets its place and size from its anchors, pivot, size delta and anchored
 * position, and how it answers when its offsets, its parent's size or its parent change. Anchors
 * are fractions of the parent, and the size is the span between them plus the size delta. The
 * fixture's canvas has its lower-left corner and pivot at the origin, so canvas and world
 * coordinates agree and the expected numbers read as screen positions, with y growing upward.
 */
#include "platform/scene/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "support/rect_expectations.h"

namespace platform {
namespace {

using testing_support::ExpectNear;
using testing_support::WorldRect;

constexpr float kTolerance = testing_support::kRectTolerance;

// A screen canvas of 1080 × 1920 whose rectangle is the screen, lower-left at the origin.
class RectTransformTest : public ::testing::Test {
  protected:
    RectTransformTest() : canvas(scene.CreateObject("Canvas").MakeRect()) {
        canvas.SetAnchorMin({0, 0});
        canvas.SetAnchorMax({0, 0});
        canvas.SetPivot({0, 0});
        canvas.SetSizeDelta({1080, 1920});
    }

    RectTransform& Child(const std::string& name, GameObject& parent) {
        return scene.CreateObject(name, &parent).MakeRect();
    }

    // Must stay above canvas: members are initialised in the order of declaration, and the
    // constructor makes canvas out of scene.
    Scene scene;
    RectTransform& canvas;
};

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 offsetMin, offsetMax;
    Rect rect;           // in the object's own coordinates
    Vec2 localPosition;  // of the pivot, from the parent's pivot (the canvas's lower-left)
};

TEST_F(RectTransformTest, RectangleFollowsAnchorsPivotAndSize) {
    // offsetMin is the anchored position minus size delta times pivot, and offsetMax is offsetMin
    // plus the size delta. For the stretched box x gives 10 + 40 × 0.5 = 30 and 30 - 40 = -10, the
    // width is 1080 - 40 = 1040, and the pivot lies at 540 + 10 = 550.
    const RectCase cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {-100, -50},
         {100, 50},
         {-100, -50, 200, 100},
         {540, 960}},
        {"hangs from top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {300, 400},
         {20, -30},
         {20, -430},
         {320, -30},
         {0, -400, 300, 400},
         {20, 1890}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {10, 0},
         {30, 30},
         {-10, -30},
         {-520, -930, 1040, 1860},
         {550, 960}},
        {"bottom strip, pivot at its corner",
         {0, 0},
         {1, 0.25f},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0, 1080, 480},
         {0, 0}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = Child(c.name, canvas.gameObject());
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(rect.offsetMin(), c.offsetMin);
        ExpectNear(rect.offsetMax(), c.offsetMax);
        ExpectNear(rect.rect(), c.rect);
        ExpectNear(rect.localPosition().xy(), c.localPosition);
    }
}

TEST_F(RectTransformTest, SettingAnOffsetMovesOnlyThatCorner) {
    RectTransform& rect = Child("Panel", canvas.gameObject());
    rect.SetAnchorMin({0.25f, 0.25f});
    rect.SetAnchorMax({0.75f, 0.5f});
    rect.SetPivot({0.2f, 0.7f});
    rect.SetSizeDelta({30, -20});
    rect.SetAnchoredPosition({5, 7});
    const Vec2 upperRight = rect.offsetMax();

    // Moving one corner alone has to change both the size delta and the anchored position, by
    // shares that depend on the pivot; an uneven pivot would show the two axes mixed up.
    rect.SetOffsetMin({12, -8});
    ExpectNear(rect.offsetMin(), {12, -8});
    ExpectNear(rect.offsetMax(), upperRight);

    rect.SetOffsetMax({-3, 4});
    ExpectNear(rect.offsetMin(), {12, -8});
    ExpectNear(rect.offsetMax(), {-3, 4});
    // The corners lie at the anchor points plus the offsets, whatever the pivot.
    const Rect inCanvas{270 + 12, 480 - 8, (810 - 3) - (270 + 12), (960 + 4) - (480 - 8)};
    // Corner 0 is the lower left and corner 2 the upper right. The anchors lie at 270, 480 and
    // 810, 960, and the offsets bring the corners to 282, 472 and 807, 964.
    ExpectNear(rect.WorldCorners()[0], inCanvas.min());
    ExpectNear(rect.WorldCorners()[2], inCanvas.max());

    // Moving the anchors keeps the offsets: the rectangle moves with them.
    rect.SetAnchorMin({0, 0});
    ExpectNear(rect.offsetMin(), {12, -8});
}

TEST_F(RectTransformTest, ResizedParentMovesChildrenByTheirAnchoring) {
    RectTransform& panel = Child("Panel", canvas.gameObject());
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({1, 1});
    panel.SetOffsetMin({0, 0});
    panel.SetOffsetMax({0, 0});

    RectTransform& corner = Child("Corner", panel.gameObject());
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 50});
    corner.SetAnchoredPosition({-10, -10});

    RectTransform& half = Child("Half", panel.gameObject());
    half.SetAnchorMin({0, 0.5f});
    half.SetAnchorMax({1, 1});
    half.SetOffsetMin({0, 0});
    half.SetOffsetMax({0, 0});

    // Only the canvas is touched, so the change has to reach the children through the stretched
    // panel. Corner ends 10 short of the new upper right, at 1070, 2330, and Half begins at 0.5 ×
    // 2340 = 1170.
    canvas.SetSizeDelta({1080, 2340});
    ExpectNear(corner.WorldCorners()[2], {1070, 2330});
    ExpectNear(corner.size(), {100, 50});
    ExpectNear(half.WorldCorners()[0], {0, 1170});
    ExpectNear(half.size(), {1080, 1170});
}

TEST_F(RectTransformTest, ScreenRootHangsFromTheTopLeftCorner) {
    RectTransform& root = Child("Lobby", canvas.gameObject());
    root.SetAnchorMin({0, 1});
    root.SetAnchorMax({0, 1});
    root.SetPivot({0, 1});
    root.SetSizeDelta({1080, 1920});
    root.SetAnchoredPosition({0, 0});
    // The position is that of the pivot, here the top-left corner, while the first world corner is
    // the lower left.
    ExpectNear(root.position().xy(), {0, 1920});
    ExpectNear(root.WorldCorners()[0], {0, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionOnRequest) {
    RectTransform& left = Child("Left", canvas.gameObject());
    left.SetAnchorMin({0, 0});
    left.SetAnchorMax({0, 0});
    left.SetPivot({0, 0});
    left.SetSizeDelta({400, 400});
    left.SetAnchoredPosition({100, 200});

    RectTransform& right = Child("Right", canvas.gameObject());
    right.SetAnchorMin({1, 1});
    right.SetAnchorMax({1, 1});
    right.SetSizeDelta({300, 300});
    right.SetAnchoredPosition({-200, -300});
    right.gameObject().transform().SetLocalRotation(90);

    // Its anchors are left as created, at the parent's middle, so Left's 100, 200 plus half of 400
    // plus 10, 20 puts it at 310, 420.
    RectTransform& item = Child("Item", left.gameObject());
    item.SetSizeDelta({50, 50});
    item.SetAnchoredPosition({10, 20});
    const Vec2 world = item.position().xy();
    ExpectNear(world, {100 + 200 + 10, 200 + 200 + 20});

    // With true the world position and rotation stay, so under a parent turned by 90 the item
    // takes on a local rotation of -90.
    item.gameObject().SetParent(&right.gameObject(), true);
    ExpectNear(item.position().xy(), world);
    EXPECT_NEAR(item.rotation(), 0, kTolerance);
    ExpectNear(item.sizeDelta(), {50, 50});

    // With false the local values stay instead, so the -90 remains under the unturned parent. The
    // anchored position is read back because the first move has replaced 10, 20.
    item.gameObject().SetParent(&left.gameObject(), false);
    ExpectNear(item.position().xy(),
               {100 + 200 + item.anchoredPosition().x, 200 + 200 + item.anchoredPosition().y});
    EXPECT_NEAR(item.localRotation(), -90, kTolerance);
}

}  // namespace
}  // namespace platform
