#include "platform/render/hidden_batches.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/renderer.h"

namespace platform {
namespace {

constexpr int kCoverQuad[] = {0, 1, 2, 0, 2, 3};

// A 4 × 4 picture of one colour, opaque unless `alpha` says otherwise; its pixels are kept so
// that more than one renderer can draw it.
std::shared_ptr<Texture> PlainPicture(Uint8 red, Uint8 alpha = 255) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, red, 40, 60, alpha));
    return Texture::FromSurface(surface, "plain", Texture::Pixels::Kept);
}

// The corners of an upright rectangle showing the whole of its texture.
std::vector<Vertex> UprightQuad(Rect rect, float alpha = 1) {
    const Color tint{1, 1, 1, alpha};
    return {{{rect.x, rect.y}, {0, 1}, tint},
            {{rect.x + rect.width, rect.y}, {1, 1}, tint},
            {{rect.x + rect.width, rect.y + rect.height}, {1, 0}, tint},
            {{rect.x, rect.y + rect.height}, {0, 0}, tint}};
}

// Window pixels of a 200 × 100 screen shown as it is.
constexpr PixelGrid kScreenGrid{1, 0, 0, 100};

bool AllDrawn(const DrawBatch&) {
    return true;
}

TEST(HiddenBatchesTest, ABatchIsHiddenOnlyWhereALaterOpaqueOneHoldsAllItReaches) {
    const auto under = PlainPicture(10);
    const struct {
        const char* name;
        std::shared_ptr<Texture> texture;
        std::vector<Vertex> cover;
        bool drawn;
        bool hidden;
    } cases[] = {
        {"opaque, all around it", PlainPicture(200), UprightQuad({10, 10, 100, 80}), true, true},
        {"opaque, one pixel short of it", PlainPicture(200), UprightQuad({21, 10, 100, 80}), true,
         false},
        {"half transparent colour", PlainPicture(200), UprightQuad({10, 10, 100, 80}, 0.5f), true,
         false},
        {"a transparent picture", PlainPicture(200, 128), UprightQuad({10, 10, 100, 80}), true,
         false},
        {"still decoding, so left out", PlainPicture(200), UprightQuad({10, 10, 100, 80}), false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecord frame;
        frame.Begin(Color::Black());
        frame.Add(*under, UprightQuad({20, 20, 30, 30}), kCoverQuad);
        frame.Add(*c.texture, c.cover, kCoverQuad);
        const HiddenBatches hidden(frame, kScreenGrid, [&](const DrawBatch&) { return c.drawn; });
        const SDL_Rect reach = PixelsAround(frame.batches()[0].bounds, kScreenGrid);
        EXPECT_EQ(hidden.Hidden(0, reach), c.hidden);
        // Nothing hides the cover itself.
        EXPECT_FALSE(hidden.Hidden(1, PixelsAround(frame.batches()[1].bounds, kScreenGrid)));
    }
}

TEST(HiddenBatchesTest, WithinAClipOnlyWhatTheClipHoldsMustBeCovered) {
    const auto under = PlainPicture(10);
    const auto cover = PlainPicture(200);
    FrameRecord frame;
    frame.Begin(Color::Black());
    frame.Add(*under, UprightQuad({0, 0, 200, 100}), kCoverQuad);
    frame.Add(*cover, UprightQuad({50, 20, 100, 60}), kCoverQuad);
    const HiddenBatches hidden(frame, kScreenGrid, AllDrawn);
    // Window rows run down: the cover fills columns 50–149 and rows 20–79.
    const SDL_Rect insideCover{60, 30, 40, 40};
    const SDL_Rect acrossItsEdge{40, 30, 40, 40};
    EXPECT_TRUE(hidden.Hidden(0, insideCover));
    EXPECT_FALSE(hidden.Hidden(0, acrossItsEdge));
    EXPECT_EQ(hidden.FirstShownIn(insideCover), 1u);
    EXPECT_EQ(hidden.FirstShownIn(acrossItsEdge), 0u);
}

// What a headless renderer paints of `draw`, all of its 200 × 100 pixels.
template <class Draw>
FramePixels PaintedPixels(Draw draw) {
    Renderer renderer({.headless = true, .width = 200, .height = 100});
    renderer.BeginFrame(Color::Black());
    draw(renderer);
    renderer.EndFrame();
    return renderer.ReadFrame({0, 0, 200, 100});
}

TEST(HiddenBatchesTest, PassingOverHiddenBatchesPaintsTheSamePixelsAsPaintingThem) {
    const auto hiddenPicture = PlainPicture(10);
    const auto peeking = PlainPicture(90);
    const auto cover = PlainPicture(200);
    const auto draw = [&](Renderer& renderer, bool withHidden) {
        if (withHidden) {
            renderer.Draw(*hiddenPicture, UprightQuad({60, 30, 20, 20}), kCoverQuad);
        }
        // Sticks out of the cover on the left, so it shows there.
        renderer.Draw(*peeking, UprightQuad({30, 30, 40, 20}), kCoverQuad);
        renderer.Draw(*cover, UprightQuad({50, 20, 100, 60}), kCoverQuad);
    };
    const FramePixels all = PaintedPixels([&](Renderer& r) { draw(r, true); });
    const FramePixels withoutHidden = PaintedPixels([&](Renderer& r) { draw(r, false); });
    ASSERT_EQ(all.rgba.size(), 200u * 100 * 4);
    EXPECT_EQ(all.rgba, withoutHidden.rgba);
    // The part that peeks out is painted: row 60 from the top, column 40.
    EXPECT_EQ(all.rgba[(60 * 200 + 40) * 4], 90);
}

}  // namespace
}  // namespace platform
