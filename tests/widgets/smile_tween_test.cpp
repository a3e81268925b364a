/*
 * Checks pictures that rock from side to side: the angle they reach, the centre they turn about
 * and how often they make the frame change. The two stars of the selection screen are tested
 * inside the whole game, with ShowSelection swapping the lobby for that screen; a picture pinned
 * by its corner is tested on a bare scene. Angles are read after whole numbers of frames, so the
 * expected values follow from one degree a frame.
 */
#include "widgets/smile_tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "screens/lobby.h"
#include "screens/select_game.h"
#include "support/frame_step.h"
#include "support/game_scene_test.h"
#include "support/rect_expectations.h"

namespace trio {
namespace {

using testing_support::WorldRect;

using testing_support::kStep;
// A frame turns a rocking picture by one degree; a swing may end one frame late.
constexpr float kOneFrame = 1.01f;

class SmileTweenTest : public testing_support::ScreenScene {
  protected:
    // Switches the two screens by their active flags alone, so exactly one of them is on show and
    // no other part of the game's navigation takes part.
    void ShowSelection(bool shown) {
        Lobby::I->gameObject().SetActive(!shown);
        SelectGame::I->gameObject().SetActive(shown);
    }
    platform::GameObject& Star(const std::string& name) const {
        return SelectGame::I->GetObject(name);
    }
};

TEST_F(SmileTweenTest, TheStarsBesideTheSelectionTitleRockThirtyDegreesEachWayInTheirPlace) {
    // Centred in the tenth of the screen's height below its top 6 %, a seventh of the width in
    // from each side; as high as three fifths of that tenth and as wide.
    const struct {
        const char* name;
        float centreX;
    } stars[] = {{"imgTitleStarLeft", 0.085f * 1080}, {"imgTitleStarRight", 0.915f * 1080}};
    for (const auto& star : stars) {
        SCOPED_TRACE(star.name);
        platform::GameObject& object = Star(star.name);
        ASSERT_NE(object.GetBehaviour<SmileTween>(), nullptr);
        const platform::Rect placed = WorldRect(*object.rectTransform());
        EXPECT_NEAR(placed.center().x, star.centreX, 0.01f);
        // The centre lies 6 % plus half of 10 % below the top, which is 11 % down, or 1708.8 from
        // the bottom.
        EXPECT_NEAR(placed.center().y, 1920 * (1 - 0.11f), 0.01f);
        EXPECT_NEAR(placed.width, 0.06f * 1920, 0.01f);
        EXPECT_NEAR(placed.height, 0.06f * 1920, 0.01f);
    }

    // Measured before the picture starts to rock, as the place its centre is held to later.
    const platform::Rect placed = WorldRect(*Star("imgTitleStarLeft").rectTransform());
    const platform::Transform& left = Star("imgTitleStarLeft").transform();
    ShowSelection(true);
    EXPECT_EQ(left.localRotation(), 0) << "upright when shown";
    RunFor(0.5);
    EXPECT_NEAR(left.localRotation(), 30, kOneFrame);
    RunFor(1);
    // From 30 to -30 is 60 degrees, so 60 frames; two swings have ended by now and each may be a
    // frame late, hence the double margin.
    EXPECT_NEAR(left.localRotation(), -30, 2 * kOneFrame);
    float widest = 0;
    // A full rock there and back takes about 120 frames, so 180 are sure to take in both extremes.
    for (int frame = 0; frame < 180; ++frame) {
        scene->RunFrame(kStep);
        widest = std::max(widest, std::abs(left.localRotation()));
    }
    EXPECT_LE(widest, 30 + 2 * kOneFrame);
    EXPECT_GE(widest, 30 - kOneFrame);
    // It turns about its centre: the middle of its corners stays where the description put it.
    const auto corners = Star("imgTitleStarLeft").rectTransform()->WorldCorners();
    EXPECT_NEAR((corners[0] + corners[2]).x / 2, placed.center().x, 0.01f);
    EXPECT_NEAR((corners[0] + corners[2]).y / 2, placed.center().y, 0.01f);

    // No frame runs between hiding, showing and the check, so the angle has to be reset by the
    // switch itself.
    ShowSelection(false);
    ShowSelection(true);
    EXPECT_EQ(left.localRotation(), 0) << "upright again when shown again";
}

TEST(SmileTween, APicturePinnedByItsCornerTurnsAboutItsCentreWhereItWas) {
    platform::Scene scene;
    platform::GameObject& canvas =
        platform::CreateScreenCanvas(scene, "Canvas", {1080, 1920}).gameObject();
    platform::RectTransform& rect = scene.CreateObject("imgSticker", &canvas).MakeRect();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({50, -50});
    const platform::Rect placed = WorldRect(rect);

    // Adding the behaviour moves the pivot at once, before any frame. Had only the pivot changed,
    // the centre would land on the old corner, 100 to the left and 50 up, so the position must be
    // corrected along with it.
    rect.gameObject().AddBehaviour<SmileTween>();
    EXPECT_EQ(rect.pivot(), (platform::Vec2{0.5f, 0.5f}));
    testing_support::ExpectNear(WorldRect(rect), placed);
    for (int frame = 0; frame < 30; ++frame) {
        scene.RunFrame(kStep);
    }
    EXPECT_NEAR(rect.localRotation(), 30, kOneFrame);
    const auto corners = rect.WorldCorners();
    testing_support::ExpectNear((corners[0] + corners[2]) * 0.5f, placed.center());
}

TEST_F(SmileTweenTest, TheLobbyAtRestDrawsNothingNewWhileTheRockingSelectionDraws30FramesASecond) {
    platform::Renderer renderer({.headless = true, .width = 1080, .height = 1920});
    scene->stages().render = [&] {
        platform::DrawFrame(*scene, renderer, platform::Color::Black());
    };
    // The first frame drawn has no earlier one to equal, so it is left out of the check.
    scene->RunFrame(kStep);
    for (int frame = 0; frame < 10; ++frame) {
        scene->RunFrame(kStep);
        EXPECT_FALSE(renderer.lastFrameChanged()) << "lobby frame " << frame;
    }
    ShowSelection(true);
    int changed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        scene->RunFrame(kStep);
        changed += renderer.lastFrameChanged() ? 1 : 0;
    }
    // The picture on screen changes in about every second frame of the 60, even though the scene
    // steps in each.
    EXPECT_NEAR(changed, 30, 1);
}

}  // namespace
}  // namespace trio
