/*
 * Checks how an aspect ratio fitter reshapes a rectangle inside a parent panel, and when it does
 * so. The fixture builds one scene with a canvas and a panel, and the tests hang fitted objects on
 * that panel. The table-driven tests set up a rectangle, call Apply directly and then look at the
 * result, while the resize test relies on frames alone. Parsing of mode names needs no scene and
 * stands apart.
 */
#include "platform/ui/aspect_ratio_fitter.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/scene/scene.h"
#include "support/frame_step.h"
#include "support/rect_expectations.h"

namespace platform {
namespace {

using testing_support::ExpectNear;
using testing_support::WorldRect;

using testing_support::kStep;

// A panel of 800 × 600 whose lower-left corner is at (100, 200) of a screen canvas; the fitted
// object is its child.
class AspectRatioFitterTest : public ::testing::Test {
  protected:
    // With anchors and pivot at zero, the panel's anchored position is also its world position.
    // The panel then spans x 100 to 900 and y 200 to 800, so its centre is (500, 500), the point
    // most expected rectangles are built around.
    AspectRatioFitterTest() : canvas(scene.CreateObject("Canvas").MakeRect()) {
        canvas.SetAnchorMin({0, 0});
        canvas.SetAnchorMax({0, 0});
        canvas.SetPivot({0, 0});
        canvas.SetSizeDelta({1080, 1920});
        panel = &scene.CreateObject("Panel", &canvas.gameObject()).MakeRect();
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({0, 0});
        panel->SetPivot({0, 0});
        panel->SetSizeDelta({800, 600});
        panel->SetAnchoredPosition({100, 200});
    }

    // The rectangle keeps the anchors, pivot and size that MakeRect gave it, so a test that needs
    // others sets them on the returned fitter's object before it applies the fitter or runs a
    // frame.
    AspectRatioFitter& AddFitted(AspectMode mode, float ratio) {
        GameObject& object = scene.CreateObject("Fitted", &panel->gameObject());
        object.MakeRect();
        auto& fitter = object.AddBehaviour<AspectRatioFitter>();
        fitter.SetAspectMode(mode);
        fitter.SetAspectRatio(ratio);
        return fitter;
    }

    // Declared before canvas because members are initialised in declaration order and canvas is
    // bound to an object this scene creates.
    Scene scene;
    RectTransform& canvas;
    RectTransform* panel = nullptr;
};

TEST_F(AspectRatioFitterTest, EachModeShapesTheRectangle) {
    struct Case {
        const char* name;
        AspectMode mode;
        float ratio;
        // The state before fitting. In the fit and envelope cases the size and position are
        // arbitrary and must not show in the result; in the width and height cases the controlling
        // side and the anchored point do count.
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect world;
    };
    // The panel's own ratio is 800 / 600, about 1.33. Fitting ratio 1 is limited by height: 600 ×
    // 600, with x at 100 + (800 - 600) / 2 = 200. Enveloping ratio 2 also takes the full height,
    // but the width becomes 1200, so x is 100 - 200 = -100. Width 300 at ratio 1.5 gives height
    // 200, hung below the pivot at y 500, so the lower edge is 300.
    const Case cases[] = {
        {"fit, wide parent: full height, centred",
         AspectMode::FitInParent,
         1,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {50, 50},
         {30, -40},
         {200, 200, 600, 600}},
        {"fit, pivot at the upper-left corner: still centred",
         AspectMode::FitInParent,
         1,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {50, 50},
         {30, -40},
         {200, 200, 600, 600}},
        {"fit, ratio wider than the parent: full width",
         AspectMode::FitInParent,
         2,
         {0, 0},
         {0, 0},
         {0.2f, 0.9f},
         {10, 10},
         {0, 0},
         {100, 300, 800, 400}},
        {"fit, tall ratio",
         AspectMode::FitInParent,
         0.5f,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {350, 200, 300, 600}},
        {"envelope, square: grows past the top and bottom",
         AspectMode::EnvelopeParent,
         1,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {50, 50},
         {5, 5},
         {100, 100, 800, 800}},
        {"envelope, wide ratio: grows past the sides",
         AspectMode::EnvelopeParent,
         2,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {50, 50},
         {0, 0},
         {-100, 200, 1200, 600}},
        {"width controls height, the top edge stays with the pivot",
         AspectMode::WidthControlsHeight,
         1.5f,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {300, 50},
         {0, 0},
         {500, 300, 300, 200}},
        {"width controls height, width stretched by the anchors",
         AspectMode::WidthControlsHeight,
         3,
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {-200, 10},
         {0, 0},
         {200, 500, 600, 200}},
        {"height controls width, the right edge stays with the pivot",
         AspectMode::HeightControlsWidth,
         0.5f,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0.5f},
         {10, 300},
         {0, 0},
         {350, 350, 150, 300}},
        {"none leaves it alone",
         AspectMode::None,
         2,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, 40},
         {0, 0},
         {485, 480, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AspectRatioFitter& fitter = AddFitted(c.mode, c.ratio);
        RectTransform& rect = *fitter.gameObject().rectTransform();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);

        // Must come after the setters above, since the fitter was configured before the rectangle
        // had this case's anchors, pivot and size.
        fitter.Apply();

        ExpectNear(WorldRect(rect), c.world);
        // The pivot belongs to the caller: the fitter has to centre the rectangle through its
        // other values, whatever the pivot is.
        EXPECT_EQ(rect.pivot(), c.pivot);
        // All cases share one panel, so the object is destroyed and a frame run before the next
        // case adds its own.
        scene.Destroy(fitter.gameObject());
        scene.RunFrame(kStep);
    }
}

// Nothing here calls Apply, so both the first fit and the one after the resize have to come from
// running a frame.
TEST_F(AspectRatioFitterTest, ResizedParentIsFollowedByTheNextFrame) {
    RectTransform& fitted = *AddFitted(AspectMode::FitInParent, 1).gameObject().rectTransform();
    RectTransform& bar =
        *AddFitted(AspectMode::WidthControlsHeight, 4).gameObject().rectTransform();
    // Anchored along the panel's top edge with the pivot on that edge, so the bar takes the
    // panel's width and grows downwards: 800 / 4 = 200 high, from y 800 down to 600.
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetAnchoredPosition({0, 0});
    scene.RunFrame(kStep);
    ExpectNear(WorldRect(fitted), {200, 200, 600, 600});
    ExpectNear(WorldRect(bar), {100, 600, 800, 200});

    // The panel's lower-left corner stays at (100, 200) and its top moves to 1200. The square is
    // now limited by width: 400 × 400, with y at 200 + (1000 - 400) / 2 = 500. The bar is 400 / 4
    // = 100 high and starts at 1100.
    panel->SetSizeDelta({400, 1000});
    scene.RunFrame(kStep);
    ExpectNear(WorldRect(fitted), {100, 500, 400, 400});
    ExpectNear(WorldRect(bar), {100, 1100, 400, 100});
}

TEST_F(AspectRatioFitterTest, DegenerateRatioOrParentLeavesTheRectangleAlone) {
    // NaN compares false with everything, so a plain test for a ratio of zero or less would let it
    // through; infinity passes such a test too. Both need their own cases.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        AspectMode mode;
        float ratio;
        Vec2 parentSize;
    };
    const Case cases[] = {
        {"zero ratio", AspectMode::FitInParent, 0, {800, 600}},
        {"negative ratio", AspectMode::EnvelopeParent, -1, {800, 600}},
        {"ratio not a number", AspectMode::WidthControlsHeight, kNaN, {800, 600}},
        {"infinite ratio", AspectMode::HeightControlsWidth, kInfinity, {800, 600}},
        {"zero ratio, width controls height", AspectMode::WidthControlsHeight, 0, {800, 600}},
        {"parent without width", AspectMode::FitInParent, 1, {0, 600}},
        {"parent without height", AspectMode::EnvelopeParent, 1, {800, 0}},
        {"parent of no size", AspectMode::FitInParent, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->SetSizeDelta(c.parentSize);
        AspectRatioFitter& fitter = AddFitted(c.mode, c.ratio);
        RectTransform& rect = *fitter.gameObject().rectTransform();
        rect.SetPivot({0.2f, 0.7f});
        rect.SetSizeDelta({30, 40});
        rect.SetAnchoredPosition({5, 6});

        fitter.Apply();

        // The anchors were never set here, so these are the values MakeRect gives. The comparisons
        // are exact because an untouched rectangle has no rounding to allow for.
        EXPECT_EQ(rect.anchorMin(), (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(rect.anchorMax(), (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(rect.sizeDelta(), (Vec2{30, 40}));
        EXPECT_EQ(rect.anchoredPosition(), (Vec2{5, 6}));
        scene.Destroy(fitter.gameObject());
        scene.RunFrame(kStep);
    }
}

TEST(AspectRatioFitterModes, ParseFromTheirNames) {
    EXPECT_EQ(ParseAspectMode("None"), AspectMode::None);
    EXPECT_EQ(ParseAspectMode("WidthControlsHeight"), AspectMode::WidthControlsHeight);
    EXPECT_EQ(ParseAspectMode("HeightControlsWidth"), AspectMode::HeightControlsWidth);
    EXPECT_EQ(ParseAspectMode("FitInParent"), AspectMode::FitInParent);
    EXPECT_EQ(ParseAspectMode("EnvelopeParent"), AspectMode::EnvelopeParent);
    // Names match whole and with case: a prefix, a trailing space or a missing letter gives no
    // mode instead of a nearest guess.
    for (const char* name : {"", "none", "Fit", "FitInParent ", "EnvelopParent"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseAspectMode(name), std::nullopt);
    }
}

}  // namespace
}  // namespace platform
