/*
 * Checks that an image draws correctly after any of its settings change, and that it does not
 * rebuild its triangles without need. A small headless scene with one image in a panel is drawn
 * through the real renderer, and the recorded frames are compared with each other instead of with
 * stored pictures. The first two tests hold each other in balance: one fails if old triangles are
 * kept for too long, the other if they are thrown away too early. The last one separates being
 * painted from being hit by the pointer.
 */
#include "platform/ui/image.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/ui/material.h"
#include "platform/ui/outline.h"
#include "support/ui_builders.h"

namespace platform {
namespace {

using testing_support::MakeScreenCanvas;

// A sprite of `part` (texture pixels from the lower-left corner) of a texture of the given size.
std::shared_ptr<Sprite> MakeSprite(int textureWidth, int textureHeight, Rect part,
                                   Border border = {}) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, textureWidth, textureHeight, 32, SDL_PIXELFORMAT_RGBA32);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromSurface(surface, "picture", Texture::Pixels::Kept);
    sprite->rect = part;
    sprite->border = border;
    return sprite;
}

// Draws its triangles in a colour of its own.
class GreenMaterial : public Material {
  public:
    GreenMaterial() : Material("green") {}

    void Draw(Renderer& renderer, Texture& texture, std::span<const Vertex> vertices,
              std::span<const int> indices) override {
        // The vertices arrive read-only, so they are recoloured in a copy. Positions, texture and
        // indices pass through unchanged, which leaves the colour as the only difference in the
        // frame.
        std::vector<Vertex> green(vertices.begin(), vertices.end());
        for (Vertex& vertex : green) {
            vertex.color = {0, 1, 0, 1};
        }
        renderer.Draw(texture, green, indices);
    }
};

// The same part of a sprite's texture with other borders, or another part of it.
std::shared_ptr<Sprite> Recut(const Sprite& sprite, Rect part, Border border) {
    // Copying the sprite keeps its texture, so a frame drawn with the result differs by part or
    // borders alone.
    auto recut = std::make_shared<Sprite>(sprite);
    recut->rect = part;
    recut->border = border;
    return recut;
}

// A sprite cut from the middle of its texture, with borders, so that every setting of an image's
// shape shows in its triangles.
const std::shared_ptr<Sprite>& Picture() {
    // Built once and shared by all scenes here. Frames of two scenes can only compare equal if
    // both draw the same texture, since a different one of equal size counts as a change.
    static const auto picture = MakeSprite(64, 32, {8, 4, 40, 20}, {4, 3, 5, 6});
    return picture;
}

// An image of Picture() that fills a panel of the screen but for a margin.
class ImageScene {
  public:
    ImageScene() {
        Canvas& canvas = MakeScreenCanvas(scene, "Canvas", 0, 200, 200);
        GameObject& panel = scene.CreateObject("panel", &canvas.gameObject());
        RectTransform& panelRect = panel.MakeRect();
        panelRect.SetSizeDelta({120, 80});
        GameObject& object = scene.CreateObject("image", &panel);
        RectTransform& rect = object.MakeRect();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        // The image is stretched over the panel and 10 smaller each way, 110 × 70 in a panel of
        // 120 × 80, so it also follows changes to the panel.
        rect.SetSizeDelta({-10, -10});
        image = &object.AddBehaviour<Image>();
        image->sprite = Picture();
    }

    // Returns a reference to the renderer's record of its last frame. Copy it if it is to be
    // compared after another draw. Only drawing happens here; no scene frame is run, so nothing
    // moves on with time between two draws.
    const FrameRecord& Draw() {
        renderer.BeginFrame(Color::Black());
        DrawScene(scene, renderer);
        renderer.EndFrame();
        return renderer.lastFrame();
    }

    Renderer renderer{{.headless = true, .width = 200, .height = 200}};
    Scene scene;
    Image* image = nullptr;
};

TEST(Image, WhatIsDrawnAfterAChangeIsWhatAnImageMadeThatWayDraws) {
    const Sprite& picture = *Picture();
    const std::shared_ptr<Sprite> otherTexture = MakeSprite(64, 32, picture.rect, picture.border);
    // The same pixels take up another share of a wider texture: x from 8 to 48 is 0.125 to 0.75 of
    // 64 but 0.0625 to 0.375 of 128. An image that looked only at the sprite's rectangle would
    // miss this.
    const std::shared_ptr<Sprite> widerTexture = MakeSprite(128, 32, picture.rect, picture.border);
    const std::shared_ptr<Sprite> otherPart = Recut(picture, {0, 0, 40, 20}, picture.border);
    const std::shared_ptr<Sprite> otherBorders = Recut(picture, picture.rect, {10, 2, 2, 2});
    const auto sliced = [](Image& i) { i.type = ImageType::Sliced; };
    // Filled to less than the whole, since the settings that shape a fill need an unfilled
    // remainder to show.
    const auto filled = [](Image& i) {
        i.type = ImageType::Filled;
        i.fillAmount = 0.3f;
    };
    // Each row is one change that must reach the next draw. A new setting that affects what an
    // image draws belongs here too, with a preparing step if it shows only in a certain image
    // type, as borders do when sliced.
    const struct {
        const char* what;
        // Made so before the first draw, so that the change shows.
        std::function<void(Image&)> before;
        std::function<void(Image&)> change;
    } cases[] = {
        {"size",
         {},
         [](Image& i) {
             // From -10 each way to -30 and -4: 20 narrower and 6 taller, so width and height both
             // have to be picked up.
             i.rectTransform().SetSizeDelta({-30, -4});
         }},
        {"pivot",
         {},
         [](Image& i) {
             i.rectTransform().SetPivot({0, 1});
         }},
        {"anchors",
         {},
         [](Image& i) {
             i.rectTransform().SetAnchorMax({0.5f, 1});
         }},
        {"anchored position",
         {},
         [](Image& i) {
             i.rectTransform().SetAnchoredPosition({7, -3});
         }},
        {"parent's size",
         {},
         [](Image& i) {
             // Nothing on the image itself is set here; its size changes only through its
             // stretched anchors.
             i.gameObject().parent()->MakeRect().SetSizeDelta({60, 150});
         }},
        {"parent's place",
         {},
         [](Image& i) {
             i.gameObject().parent()->MakeRect().SetAnchoredPosition({20, 5});
         }},
        {"rotation", {}, [](Image& i) { i.transform().SetLocalRotation(30); }},
        {"scale",
         {},
         [](Image& i) {
             i.transform().SetLocalScale({2, 0.5f});
         }},
        {"colour",
         {},
         [](Image& i) {
             i.SetColor({1, 0, 0, 0.5f});
         }},
        {"tint",
         {},
         [](Image& i) {
             // A duration of 0 puts the tint in place at once, which is needed as no time passes
             // between the draws.
             i.FadeTint({0.2f, 0.2f, 0.2f, 1}, 0);
         }},
        {"outline", {}, [](Image& i) { i.gameObject().AddBehaviour<Outline>(); }},
        {"material", {}, [](Image& i) { i.material = std::make_shared<GreenMaterial>(); }},
        {"no sprite", {}, [](Image& i) { i.sprite = nullptr; }},
        {"a sprite again", [](Image& i) { i.sprite = nullptr; },
         [](Image& i) { i.sprite = Picture(); }},
        {"sprite's part", {}, [&](Image& i) { i.sprite = otherPart; }},
        {"sprite's texture size", {}, [&](Image& i) { i.sprite = widerTexture; }},
        {"sprite's borders", sliced, [&](Image& i) { i.sprite = otherBorders; }},
        {"another texture, same size", {}, [&](Image& i) { i.sprite = otherTexture; }},
        {"sliced", {}, sliced},
        {"tiled", {}, [](Image& i) { i.type = ImageType::Tiled; }},
        {"filled", {}, filled},
        {"preserve aspect", {}, [](Image& i) { i.preserveAspect = true; }},
        {"fill centre", sliced, [](Image& i) { i.fillCenter = false; }},
        {"pixels per unit", sliced, [](Image& i) { i.pixelsPerUnitMultiplier = 4; }},
        {"fill amount", filled, [](Image& i) { i.fillAmount = 0.7f; }},
        {"fill method", filled, [](Image& i) { i.fillMethod = FillMethod::Vertical; }},
        {"fill origin", filled, [](Image& i) { i.fillOrigin = FillOrigin::Right; }},
        {"fill direction",
         [](Image& i) {
             i.type = ImageType::Filled;
             i.fillMethod = FillMethod::Radial360;
             // Turning the other way covers a different part only while the sweep stops short of a
             // full circle.
             i.fillAmount = 0.3f;
         },
         [](Image& i) { i.fillClockwise = false; }},
    };
    for (const auto& [what, before, change] : cases) {
        ImageScene changed;
        // Rows that need no preparation leave this function empty, and calling an empty one would
        // throw.
        if (before) {
            before(*changed.image);
        }
        const FrameRecord first = changed.Draw();
        change(*changed.image);
        const FrameRecord after = changed.Draw();

        // The reference image gets the same settings before its first draw, so it has no earlier
        // triangles that could be kept by mistake.
        ImageScene madeSo;
        if (before) {
            before(*madeSo.image);
        }
        change(*madeSo.image);
        EXPECT_TRUE(after == madeSo.Draw()) << what;
        // Without this a row whose change has no visible effect would pass even if the image
        // ignored it.
        EXPECT_FALSE(after == first) << what << " changes nothing drawn: the case tests nothing";
    }
}

TEST(Image, KeepsItsTrianglesWhileWhatTheyAreMadeOfStaysTheSame) {
    ImageScene scene;
    const FrameRecord first = scene.Draw();
    EXPECT_TRUE(scene.Draw() == first);
    EXPECT_EQ(scene.image->meshBuilds(), 1u);

    // Where it lands and in what colour are applied at each draw.
    scene.image->transform().SetLocalRotation(30);
    scene.image->SetColor({1, 0, 0, 1});
    scene.image->gameObject().parent()->MakeRect().SetAnchoredPosition({20, 5});
    scene.Draw();
    EXPECT_EQ(scene.image->meshBuilds(), 1u);

    // Size goes into the triangles themselves, so this costs one new build. The second draw after
    // it must reuse that build, giving 2 and not 3.
    scene.image->rectTransform().SetSizeDelta({-30, -4});
    scene.Draw();
    scene.Draw();
    EXPECT_EQ(scene.image->meshBuilds(), 2u);
}

TEST(Image, AClearImageIsNotPaintedButStillTakesThePointer) {
    ImageScene scene;
    scene.image->SetColor({1, 1, 1, 0});
    // The image is the only thing in the scene that paints, so no batches at all means that it was
    // skipped.
    EXPECT_TRUE(scene.Draw().batches().empty());
    EXPECT_TRUE(scene.image->Contains({100, 100}));
    scene.image->SetColor({1, 1, 1, 0.1f});
    EXPECT_FALSE(scene.Draw().batches().empty());
}

}  // namespace
}  // namespace platform
