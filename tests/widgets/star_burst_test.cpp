/*
 * Sets off a burst of 30 stars on a sudoku cell and follows them from their first frame until the
 * last is gone. The fixture shows the sudoku screen and creates the stars; the tests then step the
 * scene and read sizes, drawing order, positions, pixels and the number of the cell's children. A
 * second fixture repeats the size check on a wide screen. The stars are found as children of the
 * cell, so the tests rely on the cell having no others.
 */
#include "widgets/star_burst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "forms/ozpng_loader.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "screens/lobby.h"
#include "support/frame_step.h"
#include "support/game_scene_test.h"

namespace trio {
namespace {

using testing_support::kStep;
constexpr int kStars = 30;

// The sudoku screen on show, a burst of 30 stars made at the centre of one of its cells.
class StarBurstTest : public testing_support::ScreenScene {
  protected:
    StarBurstTest() : cell(SudokuGame::I->GetObject("matrix22")) {
        Lobby::I->gameObject().SetActive(false);
        SudokuGame::I->gameObject().SetActive(true);
        // Seeded before the stars are made, so that the speeds, spins and lifetimes they draw are
        // the same on each run.
        platform::Random::Seed(7);
        for (int i = 0; i < kStars; ++i) {
            scene->CreateObject("star", &cell).AddBehaviour<StarBurst>();
        }
    }

    platform::Vec2 CellCentre() const {
        const auto corners = cell.rectTransform()->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // Listed in child order, so index i means the same star from one frame to the next as long as
    // none has gone.
    std::vector<platform::Vec3> Positions() const {
        std::vector<platform::Vec3> positions;
        for (std::size_t i = 0; i < cell.ChildCount(); ++i) {
            positions.push_back(cell.Child(i).transform().position());
        }
        return positions;
    }

    platform::GameObject& cell;
};

TEST_F(StarBurstTest, EachStarIsATenthOfTheScreenWideOnALayerOfItsOwnAboveTheScreen) {
    scene->RunFrame(kStep);
    const auto star = OZPNGLoader::LoadOZPNG("star", 0);
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(cell.ChildCount(), static_cast<std::size_t>(kStars));
    for (std::size_t i = 0; i < cell.ChildCount(); ++i) {
        const platform::GameObject& object = cell.Child(i);
        const auto* image = object.GetBehaviour<platform::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, star);
        EXPECT_EQ(object.rectTransform()->sizeDelta(), (platform::Vec2{108, 108}));
        const auto* layer = object.GetBehaviour<platform::Canvas>();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->overrideSorting);
        EXPECT_EQ(layer->sortingLayerName, "Bursts");
    }
    // Every star is drawn after every picture of the screen.
    const auto order = platform::DrawOrder(*scene);
    // Comparing the earliest star with the latest picture of the screen covers every pair of them
    // at once.
    std::size_t lastOfScreen = 0;
    std::size_t firstStar = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const platform::GameObject& object = order[i].behaviour->gameObject();
        // Asked first because the stars hang below the cell and so are descendants of the sudoku
        // screen too; otherwise they would count as its pictures.
        if (object.name() == "star") {
            firstStar = std::min(firstStar, i);
        } else if (SudokuGame::I->gameObject().IsAncestorOf(object)) {
            lastOfScreen = i;
        }
    }
    EXPECT_GT(lastOfScreen, 0u);
    EXPECT_GT(firstStar, lastOfScreen);
}

// A screen wider than the portrait shape, whose boards grow with its height only.
class WideScreenStarBurstTest : public testing_support::ScreenScene {
  protected:
    WideScreenStarBurstTest() : ScreenScene("en", 1200, 700) {}
};

TEST_F(WideScreenStarBurstTest, AStarIsATenthOfAPortraitScreenOfTheSameHeight) {
    platform::GameObject& star = scene->CreateObject("star", scene->Find("/Canvas"));
    star.AddBehaviour<StarBurst>();
    scene->RunFrame(kStep);
    ASSERT_NE(star.rectTransform(), nullptr);
    // A portrait screen 700 high would be 393.75 wide, so the star is 39.375 across, not the 120
    // that a tenth of the real width would give.
    EXPECT_NEAR(star.rectTransform()->sizeDelta().x, 0.1f * 700 * 1080 / 1920, 0.01f);
    EXPECT_NEAR(star.rectTransform()->sizeDelta().y, 0.1f * 700 * 1080 / 1920, 0.01f);
}

TEST_F(StarBurstTest, StarsFlyOutFromTheCellSpinningAndFallingEverFaster) {
    const platform::Vec2 centre = CellCentre();
    std::vector<std::vector<platform::Vec3>> frames{Positions()};
    std::vector<float> turns;
    for (int frame = 0; frame < 3; ++frame) {
        scene->RunFrame(kStep);
        frames.push_back(Positions());
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStars); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(frames[0][i].x, centre.x, 0.01f);
        EXPECT_NEAR(frames[0][i].y, centre.y, 0.01f);
        const float vx = (frames[2][i].x - frames[1][i].x) / kStep;
        // Taken over the first frame, close to the launch speed, because the fall changes the
        // upward speed by 960 / 60 = 16 px/s with each frame.
        const float vy = (frames[1][i].y - frames[0][i].y) / kStep;
        EXPECT_NEAR(frames[3][i].x - frames[2][i].x, frames[2][i].x - frames[1][i].x, 0.01f)
            << "steady sideways";
        // Stars leave to either side, so the size of the speed is checked: 108 to 540 px/s across
        // and 192 to 960 px/s up or down.
        EXPECT_GE(std::abs(vx), 0.1f * 1080 - 0.5f);
        EXPECT_LE(std::abs(vx), 0.5f * 1080 + 0.5f);
        EXPECT_GE(std::abs(vy), 0.1f * 1920 - 0.5f);
        EXPECT_LE(std::abs(vy), 0.5f * 1920 + 0.5f);
        // Half the screen's height per second, each second: 960 px/s².
        const float fall = frames[3][i].y - 2 * frames[2][i].y + frames[1][i].y;
        EXPECT_NEAR(fall, -960 * kStep * kStep, 0.01f);
        // The mean turn per frame over the three frames; the fastest spin allowed, 3600 degrees a
        // second, is 60 degrees a frame.
        const float turn = cell.Child(i).transform().localRotation() / 3;
        EXPECT_GE(turn, 0);
        EXPECT_LE(turn, 3600 * kStep + 0.01f);
        turns.push_back(turn);
    }
    // The spins differ from star to star.
    EXPECT_GT(*std::max_element(turns.begin(), turns.end()) -
                  *std::min_element(turns.begin(), turns.end()),
              10);
}

TEST_F(StarBurstTest, TheStarsShowSunYellowOverTheScreensPictures) {
    platform::Renderer renderer({.headless = true, .width = 1080, .height = 1920});
    scene->stages().render = [&] {
        platform::DrawFrame(*scene, renderer, platform::Color::Black());
    };
    RunFor(0.3);
    int seen = 0;
    for (const platform::Vec3& at : Positions()) {
        // A star that has flown off the screen has no pixel in the frame to read.
        if (at.x < 0 || at.x >= 1080 || at.y < 0 || at.y >= 1920) {
            continue;
        }
        const platform::FramePixels pixel =
            renderer.ReadFrame({std::floor(at.x), std::floor(at.y), 1, 1});
        ASSERT_EQ(pixel.rgba.size(), 4u);
        // Warm gold, where the board beneath is a cool lavender.
        EXPECT_GT(pixel.rgba[0], 200) << "at " << at.x << ", " << at.y;
        EXPECT_LT(pixel.rgba[2] + 50, pixel.rgba[0]) << "at " << at.x << ", " << at.y;
        ++seen;
    }
    // Keeps the test from passing with hardly a pixel looked at: more than 15 of the 30 stars must
    // have been on the screen.
    EXPECT_GT(seen, kStars / 2);
}

TEST_F(StarBurstTest, EveryStarLivesAtLeastOneSecondAndIsGoneWithinThree) {
    RunFor(1 - 2 * kStep);
    EXPECT_EQ(cell.ChildCount(), static_cast<std::size_t>(kStars));
    // The two runs together end one frame after the third second. The child count must be 0, so
    // spent stars are removed from the cell and not merely hidden.
    RunFor(2 + 3 * kStep);
    EXPECT_EQ(cell.ChildCount(), 0u);
}

}  // namespace
}  // namespace trio
