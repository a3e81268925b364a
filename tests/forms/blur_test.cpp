/*
 * Tests the pixel blur on plain arrays, then the blur material in a live scene, then the lookup of
 * materials by name. The scene test draws a panel over a black and a white box with a headless
 * renderer, reads one pixel back, and follows the material's running count of copies while the
 * panel rests, moves, hides and returns. Its steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "forms/blur_material.h"
#include "forms/material_library.h"
#include "platform/render/draw_order.h"
#include "platform/render/pixel_blur.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "support/ui_builders.h"

namespace trio {
namespace {

using platform::BlurPixels;
using platform::Color;
using platform::FramePixels;

// A picture whose left half is black and right half white.
FramePixels HalfAndHalf(int width, int height) {
    // Filling every byte with 255 gives white and full alpha at once; the loop then clears only
    // the three colour bytes of the left half, so the black pixels stay opaque.
    FramePixels pixels{width, height, std::vector<std::uint8_t>(width * height * 4, 255)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width / 2; ++x) {
            for (int c = 0; c < 3; ++c) {
                pixels.rgba[(y * width + x) * 4 + c] = 0;
            }
        }
    }
    return pixels;
}

int Red(const FramePixels& pixels, int x, int y) {
    return pixels.rgba[(y * pixels.width + x) * 4];
}

TEST(BlurPixels, SoftensEdgesKeepsSizeAndLeavesFlatAreas) {
    // With a width of 60 the border lies between x = 29, the last black pixel, and x = 30, the
    // first white one; x = 0 and 59 are far enough from it to keep their exact values.
    for (int downscale : {1, 3}) {
        const FramePixels blurred = BlurPixels(HalfAndHalf(60, 10), 2, downscale);
        ASSERT_EQ(blurred.width, 60);
        ASSERT_EQ(blurred.height, 10);
        EXPECT_EQ(Red(blurred, 0, 5), 0) << downscale;
        EXPECT_EQ(Red(blurred, 59, 5), 255) << downscale;
        EXPECT_GT(Red(blurred, 30, 5), 40) << "the edge is soft, " << downscale;
        EXPECT_LT(Red(blurred, 29, 5), 215) << downscale;
        EXPECT_EQ(blurred.rgba[(5 * 60 + 30) * 4 + 3], 255) << "opaque stays opaque";
    }
    EXPECT_TRUE(BlurPixels({}, 2, 2).rgba.empty());
    // A 4 × 4 picture needs 4 * 4 * 4 = 64 bytes, and this one holds 3.
    EXPECT_TRUE(BlurPixels({4, 4, std::vector<std::uint8_t>(3)}, 2, 2).rgba.empty())
        << "pixels that do not match their size are refused";
}

TEST(BlurMaterial, ThePanelShowsWhatLiesBehindItBlurredAndCopiesOncePerChange) {
    // The resource root is shared by the whole process, so it is put back before the first
    // assertion that could leave the test early.
    const auto previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(EMOJI_TRIO_TEST_FIXTURES "/../../resources");
    auto material = LoadMaterial("Blur");
    platform::Resources::SetRoot(previousRoot);
    auto* blur = dynamic_cast<BlurMaterial*>(material.get());
    ASSERT_NE(blur, nullptr) << "the game's Blur material";

    platform::Renderer renderer({.headless = true, .width = 200, .height = 100});
    platform::Scene scene;
    platform::Canvas& canvas = testing_support::MakeScreenCanvas(scene, "Canvas", 0, 200, 100);
    testing_support::MakeBox(canvas.gameObject(), "black", {0, 0, 100, 100}, Color::Black());
    testing_support::MakeBox(canvas.gameObject(), "white", {100, 0, 100, 100}, Color::White());
    platform::Image& panel =
        testing_support::MakeBox(canvas.gameObject(), "panel", {50, 20, 100, 60}, {1, 1, 1, 0});
    panel.material = material;
    // The frame is begun inside RunFrame and left open, so that pixels can still be read; each
    // RunFrame below therefore needs its own EndFrame, called directly or through `middle`.
    scene.stages().render = [&] {
        renderer.BeginFrame(Color{1, 0, 0, 1});
        platform::DrawScene(scene, renderer);
    };
    // The panel's middle, read after the panel is drawn, before the frame ends.
    auto middle = [&](float x) {
        const FramePixels pixels = renderer.ReadFrame({x, 50, 1, 1});
        renderer.EndFrame();
        return std::array<int, 3>{pixels.rgba[0], pixels.rgba[1], pixels.rgba[2]};
    };

    scene.RunFrame(1.0f / 60);
    // The panel spans x from 50 to 150 and the boxes meet at x = 100, so this pixel mixes both.
    const auto edge = middle(100);
    EXPECT_GT(edge[0], 30);
    EXPECT_LT(edge[0], 225) << "grey where black met white";
    EXPECT_EQ(edge[1], edge[0]) << "no red of the background: the panel is over the boxes";
    scene.RunFrame(1.0f / 60);
    renderer.EndFrame();
    EXPECT_EQ(blur->copiesMade(), 1) << "kept while nothing changes";

    panel.rectTransform().SetAnchoredPosition({40, 20});
    scene.RunFrame(1.0f / 60);
    renderer.EndFrame();
    EXPECT_EQ(blur->copiesMade(), 2) << "copied again for the new rectangle";

    EXPECT_TRUE(blur->holdsCopy());
    panel.gameObject().SetActive(false);
    for (int frame = 0; frame < 2; ++frame) {
        scene.RunFrame(1.0f / 60);
        renderer.EndFrame();
    }
    EXPECT_FALSE(blur->holdsCopy()) << "the copy goes with the last frame that drew it";
    panel.gameObject().SetActive(true);
    scene.RunFrame(1.0f / 60);
    renderer.EndFrame();
    EXPECT_EQ(blur->copiesMade(), 3) << "shown again, it copies afresh";
}

TEST(BlurMaterialResource, BrokenOrMissingDefinitionsGiveTheDefaultMaterial) {
    EXPECT_EQ(LoadMaterial("../Blur"), nullptr);
    EXPECT_EQ(LoadMaterial("NoSuchMaterial"), nullptr);
}

}  // namespace
}  // namespace trio
