/*
 * Checks where a grid layout puts its children, by comparing their world rectangles with cells
 * measured from the grid's upper-left corner. The fixture owns a scene with one grid, and the
 * tests add children that start out stretched, so any that the grid skips are easy to tell apart.
 * Layout is driven in two ways: by calling Apply, which must take effect at once, and by running a
 * frame, where it must be done before the render stage reads the rectangles.
 */
#include "platform/ui/grid_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene.h"
#include "support/frame_step.h"
#include "support/rect_expectations.h"

namespace platform {
namespace {

using testing_support::ExpectNear;
using testing_support::WorldRect;

using testing_support::kStep;

// Runs a step of the test inside a frame, as game code would.
class OnFrame : public Behaviour {
  public:
    // The step runs on every Frame call, so one that should act only once has to guard itself.
    explicit OnFrame(std::function<void()> step) : step_(std::move(step)) {}

  protected:
    void Frame() override { step_(); }

  private:
    std::function<void()> step_;
};

// A grid of 1000 × 800 on a 1080 × 1920 screen canvas, its upper-left corner at (40, 900) and its
// pivot off-centre so that nothing depends on where it is.
class GridLayoutTest : public ::testing::Test {
  protected:
    GridLayoutTest() : canvas(scene.CreateObject("Canvas").MakeRect()) {
        canvas.SetAnchorMin({0, 0});
        canvas.SetAnchorMax({0, 0});
        canvas.SetPivot({0, 0});
        canvas.SetSizeDelta({1080, 1920});
        GameObject& object = scene.CreateObject("Grid", &canvas.gameObject());
        RectTransform& rect = object.MakeRect();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0.25f, 0.75f});
        rect.SetSizeDelta({1000, 800});
        // The pivot lies 0.25 × 1000 = 250 from the left edge and 0.75 × 800 = 600 from the
        // bottom, so adding these to the wanted lower-left corner (40, 100) puts the upper-left
        // one at (40, 900).
        rect.SetAnchoredPosition({40 + 250, 100 + 600});
        grid = &object.AddBehaviour<GridLayout>();
    }

    // A child stretched over the grid, so that a cell only shows if the grid anchors it anew.
    RectTransform& AddChild(Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& parent = grid->gameObject();
        RectTransform& rect =
            scene.CreateObject("Item" + std::to_string(parent.ChildCount()), &parent).MakeRect();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot(pivot);
        rect.SetSizeDelta({-20, -30});
        rect.SetAnchoredPosition({7, 9});
        return rect;
    }

    // The world rectangle of a cell whose upper-left corner lies `right` and `down` of the
    // grid's upper-left corner.
    static Rect Cell(float right, float down, Vec2 size) {
        // World y grows upwards and a Rect starts at its lower edge, so both the distance down and
        // the cell's height come off 900. A 100 × 50 cell at (30, 40) becomes x 70, y 810. This
        // holds only while the grid keeps its original size.
        return {40 + right, 900 - down - size.y, size.x, size.y};
    }

    Scene scene;
    RectTransform& canvas;
    GridLayout* grid = nullptr;
};

TEST_F(GridLayoutTest, ShownChildrenFillTheCellsRowByRow) {
    struct Case {
        const char* name;
        Vec2 cellSize, spacing;
        // Given as left, right, top, bottom.
        Padding padding;
        int columns;
        Alignment alignment;
        Vec2 childPivot;
        std::vector<bool> shown;
        // Upper-left corners of the shown children's cells, from the grid's upper-left corner.
        std::vector<Vec2> cells;
    };
    // In the centred case the padding leaves 900 × 600. Three columns and two rows take 320 × 210,
    // so the block starts at 100 + (900 - 320) / 2 = 390 across and (600 - 210) / 2 = 195 down;
    // the lone child of the second row starts at the block's left edge instead of being centred by
    // itself. At the lower right, two children in four columns make a block 210 wide, starting at
    // 1000 - 10 - 210 = 780.
    const Case cases[] = {
        {"three columns with padding and spacing",
         {100, 50},
         {10, 20},
         {30, 5, 40, 5},
         3,
         Alignment::UpperLeft,
         {1, 0},
         {true, true, true, true, true},
         {{30, 40}, {140, 40}, {250, 40}, {30, 110}, {140, 110}}},
        {"four columns, a hidden child keeps no cell",
         {200, 100},
         {20, 10},
         {},
         4,
         Alignment::UpperLeft,
         {0.5f, 0.5f},
         {true, false, true, true, true, true},
         {{0, 0}, {220, 0}, {440, 0}, {660, 0}, {0, 110}}},
        {"centred in the padded area",
         {100, 100},
         {10, 10},
         {100, 0, 0, 200},
         3,
         Alignment::MiddleCenter,
         {0.3f, 0.8f},
         {true, true, true, true},
         {{390, 195}, {500, 195}, {610, 195}, {390, 305}}},
        {"fewer children than columns, lower right: the block is the used columns",
         {100, 100},
         {10, 10},
         {10, 10, 10, 10},
         4,
         Alignment::LowerRight,
         {0, 1},
         {true, true},
         {{780, 690}, {890, 690}}},
        {"a column count below one is one column",
         {100, 50},
         {},
         {},
         0,
         Alignment::UpperLeft,
         {0.5f, 0.5f},
         {true, true},
         {{0, 0}, {0, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetCellSize(c.cellSize);
        grid->SetSpacing(c.spacing);
        grid->SetPadding(c.padding);
        grid->SetConstraintCount(c.columns);
        grid->SetChildAlignment(c.alignment);
        std::vector<RectTransform*> children;
        for (bool shown : c.shown) {
            children.push_back(&AddChild(c.childPivot));
            children.back()->gameObject().SetActive(shown);
        }

        grid->Apply();

        // Advances only past shown children, since a hidden one has no entry in the expected
        // cells.
        auto cell = c.cells.begin();
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            if (c.shown[i]) {
                ExpectNear(WorldRect(*children[i]), Cell(cell->x, cell->y, c.cellSize));
                EXPECT_EQ(children[i]->pivot(), c.childPivot);
                ++cell;
            } else {
                // A hidden child must keep the anchors and size AddChild gave it, so it is not
                // merely left out of the count but not written to either.
                EXPECT_EQ(children[i]->anchorMax(), (Vec2{1, 1}));
                EXPECT_EQ(children[i]->sizeDelta(), (Vec2{-20, -30}));
            }
        }
        // The cases share one grid, and a child left behind would take a cell in the next one.
        for (RectTransform* child : children) {
            scene.Destroy(child->gameObject());
        }
        scene.RunFrame(kStep);
    }
}

TEST_F(GridLayoutTest, ChildrenAddedOrShownInAFrameArePlacedBeforeItIsDrawn) {
    grid->SetCellSize({100, 100});
    grid->SetConstraintCount(2);
    RectTransform& first = AddChild();
    RectTransform& second = AddChild();
    second.gameObject().SetActive(false);
    scene.RunFrame(kStep);
    ExpectNear(WorldRect(first), Cell(0, 0, {100, 100}));

    RectTransform* added = nullptr;
    scene.CreateObject("Spawner").AddBehaviour<OnFrame>([&] {
        // Acts on the first frame only; later frames would otherwise keep adding children. It also
        // tells the render stage below that there is something to record.
        if (!added) {
            second.gameObject().SetActive(true);
            added = &AddChild();
        }
    });
    std::vector<Rect> drawn;
    // The rectangles are recorded while the frame is being drawn, because checking them after
    // RunFrame could not show whether the layout came before or after drawing.
    scene.stages().render = [&] {
        if (added) {
            drawn = {WorldRect(first), WorldRect(second), WorldRect(*added)};
        }
    };
    scene.RunFrame(kStep);
    // Stops the test here if nothing was recorded, before the elements are indexed.
    ASSERT_EQ(drawn.size(), 3u);
    ExpectNear(drawn[0], Cell(0, 0, {100, 100}));
    ExpectNear(drawn[1], Cell(100, 0, {100, 100}));
    ExpectNear(drawn[2], Cell(0, 100, {100, 100}));

    // Hiding a child closes its gap at once when code asks.
    first.gameObject().SetActive(false);
    grid->Apply();
    ExpectNear(WorldRect(second), Cell(0, 0, {100, 100}));
    ExpectNear(WorldRect(*added), Cell(100, 0, {100, 100}));
}

// One child in three columns makes a block one cell wide, so it is centred at (1000 - 100) / 2 =
// 450 across and (800 - 100) / 2 = 350 down.
TEST_F(GridLayoutTest, ResizedGridRealignsAtTheNextApply) {
    grid->SetCellSize({100, 100});
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(Alignment::MiddleCenter);
    RectTransform& child = AddChild();
    grid->Apply();
    ExpectNear(WorldRect(child), Cell(450, 350, {100, 100}));

    // Twice as wide and tall about its pivot: the upper-left corner moves to (-210, 1100).
    grid->gameObject().rectTransform()->SetSizeDelta({2000, 1600});
    grid->Apply();
    // Written out because Cell assumes the old corner. The new offsets are (2000 - 100) / 2 = 950
    // across and (1600 - 100) / 2 = 750 down.
    ExpectNear(WorldRect(child), {-210 + 950, 1100 - 750 - 100, 100, 100});
}

}  // namespace
}  // namespace platform
