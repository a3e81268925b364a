/*
 * Checks text drawn into pixels: RenderText makes a surface and its place in the box from a string
 * and a style, and TextImageCache hands out such images as shared textures. One real font serves
 * the whole suite, and most expected sizes are worked out from that font's own measures. The cache
 * tests compare shared pointers, so equal means the very same image and not one that looks alike;
 * they keep the old pointers alive while comparing, so that a new image cannot turn up at an old
 * address.
 */
#include "platform/render/text_raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

class TextRasterTest : public testing::Test {
  protected:
    // Runs once, before the first test of the suite. release() gives up the owner, so the font
    // lives until TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        font_ = Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").release();
    }
    static void TearDownTestSuite() { delete font_; }

    static Font& font() { return *font_; }

  private:
    // Null outside the time between the suite's set-up and tear-down, so font() may be called from
    // test bodies but not from static initialisers.
    static inline Font* font_ = nullptr;
};

// With no rows to look at, the result is 0 covered and still white, so `white` means something
// only together with a count.
struct Coverage {
    int covered = 0;    // pixels with some alpha
    bool white = true;  // every pixel's colour
};

// Rows from `top` to `bottom` (exclusive) of an RGBA32 surface.
Coverage CoverageOf(const SDL_Surface& surface, int top, int bottom) {
    Coverage coverage;
    for (int y = top; y < bottom; ++y) {
        // Steps by the pitch and not by the width times 4, since a surface may pad its rows.
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            const std::uint8_t* pixel = row + x * 4;
            coverage.covered += pixel[3] != 0;
            // Fully transparent pixels are checked too: their colour must be white although their
            // alpha is 0.
            coverage.white =
                coverage.white && pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
        }
    }
    return coverage;
}

TEST_F(TextRasterTest, CyrillicDrawsWhiteGlyphsWithAlpha) {
    const TextImage image = RenderText(font(), "Привет, мир", {300, 100}, {.fontSize = 24});
    ASSERT_NE(image.surface, nullptr);
    EXPECT_EQ(image.surface->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(image.pixelSize, 24);
    const Coverage coverage = CoverageOf(*image.surface, 0, image.surface->h);
    EXPECT_GT(coverage.covered, 200);
    // Some pixels must stay without alpha; a filled rectangle would pass the check above but not
    // this one.
    EXPECT_LT(coverage.covered, image.surface->w * image.surface->h);
    EXPECT_TRUE(coverage.white);
    // The surface is as wide as the text and not as the box, which is 300 wide.
    EXPECT_EQ(image.surface->w, font().Width("Привет, мир", 24));
}

TEST_F(TextRasterTest, PlacesTheImageInTheBoxByTheAlignment) {
    const Vec2 box = {200, 100};
    // `skip` is the distance from one line to the next and `height` that of the drawn glyphs; the
    // two need not be equal.
    const int skip = font().LineSkip(20);
    const int height = TTF_FontHeight(font().Handle(20));
    const int width = font().Width("Hi", 20);
    struct Case {
        TextAnchor alignment;
        Rect placement;
    };
    // A line hangs from the top of its slot, which is `skip` high. At the top of the box the image
    // thus ends at 100. At the bottom the slot spans 0 to `skip`, so the image starts at `skip -
    // height`: with a skip of 20 and a height of 24 that would be -4, below the box.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 100.f - height, float(width), float(height)}},
        {TextAnchor::LowerRight,
         {200.f - width, float(skip - height), float(width), float(height)}},
    };
    for (const Case& c : cases) {
        const TextImage image =
            RenderText(font(), "Hi", box, {.fontSize = 20, .alignment = c.alignment});
        ASSERT_NE(image.surface, nullptr);
        EXPECT_EQ(image.placement, c.placement) << static_cast<int>(c.alignment);
    }
    const TextImage centred =
        RenderText(font(), "Hi", box, {.fontSize = 20, .alignment = TextAnchor::MiddleCenter});
    // One pixel of tolerance, as an odd width or skip puts the exact middle on half a pixel.
    EXPECT_NEAR(centred.placement.center().x, 100, 1);
    EXPECT_NEAR(centred.placement.max().y, 50 + skip / 2.f, 1);
}

TEST_F(TextRasterTest, DrawsEachLineBelowThePreviousOne) {
    const int skip = font().LineSkip(20);
    const TextImage image = RenderText(font(), "Top\n\nBottom", {300, 300}, {.fontSize = 20});
    ASSERT_NE(image.surface, nullptr);
    // The last line adds its full glyph height and not another skip, so the tails of its letters
    // are not cut off.
    EXPECT_EQ(image.surface->h, 2 * skip + TTF_FontHeight(font().Handle(20)));
    EXPECT_GT(CoverageOf(*image.surface, 0, skip).covered, 0);
    const int firstBottom = TTF_FontHeight(font().Handle(20));
    // Starts where the first line's glyphs end, not at `skip`, because they may reach into the
    // empty line's slot.
    EXPECT_EQ(CoverageOf(*image.surface, firstBottom, 2 * skip).covered, 0);  // the empty line
    EXPECT_GT(CoverageOf(*image.surface, 2 * skip, image.surface->h).covered, 0);
}

TEST_F(TextRasterTest, OverlappingLinesDoNotEraseEachOther) {
    const TextImage one = RenderText(font(), "Ag", {300, 300}, {.fontSize = 30});
    const TextImage two =
        RenderText(font(), "Ag\nAg", {300, 300}, {.fontSize = 30, .lineSpacing = 0.5f});
    ASSERT_NE(one.surface, nullptr);
    ASSERT_NE(two.surface, nullptr);
    // Equal widths let the loop compare the same column of both images.
    ASSERT_EQ(two.surface->w, one.surface->w);
    // Proves that the lines overlap. Were they apart, no pixel could be lost and the test would
    // show nothing.
    ASSERT_LT(two.surface->h, 2 * one.surface->h);
    int lost = 0;
    for (int y = 0; y < one.surface->h; ++y) {
        const auto* alone =
            static_cast<const std::uint8_t*>(one.surface->pixels) + y * one.surface->pitch;
        const auto* under =
            static_cast<const std::uint8_t*>(two.surface->pixels) + y * two.surface->pitch;
        for (int x = 0; x < one.surface->w; ++x) {
            // Counts pixels of the first line whose alpha dropped once the second was drawn over
            // it. More alpha is fine, since the second line adds its own glyphs.
            lost += under[x * 4 + 3] < alone[x * 4 + 3];
        }
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(TextRasterTest, NothingToDrawHasNoSurface) {
    // Spaces have a width but leave no pixels, so they count as nothing to draw, just like an
    // empty line.
    for (const char* text : {"", "\n", "   "}) {
        EXPECT_EQ(RenderText(font(), text, {100, 100}, {}).surface, nullptr) << '"' << text << '"';
    }
}

TEST_F(TextRasterTest, CacheKeepsAnImageUntilSomethingOfItChanges) {
    TextImageCache cache;
    const Vec2 box = {200, 100};
    const TextStyle style = {.fontSize = 20};
    const auto image = cache.Get(font(), "Score", box, style);
    EXPECT_EQ(cache.Get(font(), "Score", box, style), image);
    const auto withBestFit = [&] {
        TextStyle fitted = style;
        fitted.bestFit = BestFit{10, 30};
        return fitted;
    }();
    // Each request differs from the first in one respect: the text, the box by a single unit, the
    // size, the spacing, the alignment or the best fit.
    for (const auto& other :
         {cache.Get(font(), "Score!", box, style), cache.Get(font(), "Score", {201, 100}, style),
          cache.Get(font(), "Score", box, {.fontSize = 21}),
          cache.Get(font(), "Score", box, {.fontSize = 20, .lineSpacing = 2}),
          cache.Get(font(), "Score", box, {.fontSize = 20, .alignment = TextAnchor::LowerRight}),
          cache.Get(font(), "Score", box, withBestFit)}) {
        EXPECT_NE(other, image);
    }
    // The first image and the six variants; the repeated request added none.
    EXPECT_EQ(cache.size(), 7u);
    // The word fits the box at every size of the range, so the best fit is its maximum, 30.
    EXPECT_EQ(cache.Get(font(), "Score", box, withBestFit)->pixelSize, 30);
}

TEST_F(TextRasterTest, FullCacheForgetsTheLeastRecentlyUsed) {
    TextImageCache cache(2);
    const auto a = cache.Get(font(), "a", {100, 100}, {});
    const auto b = cache.Get(font(), "b", {100, 100}, {});
    // This use makes `b` the older of the two, so the request for `c` pushes out `b` and not `a`.
    EXPECT_EQ(cache.Get(font(), "a", {100, 100}, {}), a);
    cache.Get(font(), "c", {100, 100}, {});
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Get(font(), "a", {100, 100}, {}), a);
    // `b` is drawn anew here. The variable still holds the old image, so the two pointers can
    // differ only because the cache had let it go.
    EXPECT_NE(cache.Get(font(), "b", {100, 100}, {}), b);
    EXPECT_NE(b->texture, nullptr);  // still whole for whoever kept it
}

TEST_F(TextRasterTest, CachedImageIsOneTextureForItsRendererOnly) {
    TextImageCache cache;
    // Declared outside the block so that the image outlives the first renderer and can be compared
    // afterwards.
    std::shared_ptr<const TextImage> first;
    {
        Renderer renderer({.headless = true, .width = 64, .height = 64});
        first = cache.Get(font(), "Score", {200, 100}, {.fontSize = 20});
        ASSERT_NE(first->texture, nullptr);
        EXPECT_EQ(first->surface, nullptr) << "the texture took the pixels";
        EXPECT_NE(first->texture->On(renderer.sdl()), nullptr);
        EXPECT_EQ(cache.Get(font(), "Score", {200, 100}, {.fontSize = 20}), first);
    }
    // The first renderer is gone by now, and SDL destroys a renderer's textures along with it, so
    // the cached image cannot serve this one.
    Renderer next({.headless = true, .width = 64, .height = 64});
    const auto again = cache.Get(font(), "Score", {200, 100}, {.fontSize = 20});
    EXPECT_NE(again, first) << "drawn again for the renderer made since";
    EXPECT_NE(again->texture->On(next.sdl()), nullptr);
}

}  // namespace
}  // namespace platform
