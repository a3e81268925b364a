/*
 * Follows a picture's pixels through Texture: made from PNG bytes, a PNG inside a file, an SDL
 * surface, a region of a sheet or a shrunk copy, then decoded, uploaded, let go of and decoded
 * again. The tests watch this from outside, through surface(), On(), Ready() and Resident(), while
 * LogCapture holds the errors reported on the way. Wanted rounds and the maximum size are set by
 * static calls on Texture, so they reach beyond the one texture a test holds. A test that changes
 * the size limit therefore has to put it back.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "forms/ozpng_fixtures.h"
#include "platform/render/renderer.h"
#include "platform/scene/log.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(TextureTest, APngIsSizedFromItsHeaderAndItsPixelsArriveWhenFirstUsed) {
    const std::vector<std::uint8_t> png = testing_support::SolidPng(30, 20, 0xff0000);
    const auto texture = Texture::FromPng(png, "red");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 30);
    EXPECT_EQ(texture->height(), 20);
    const SDL_Surface* pixels = texture->surface();
    ASSERT_NE(pixels, nullptr);
    // RGBA32 names the byte order in memory, not the order within an integer, so byte 0 is red on
    // little and big endian machines alike.
    EXPECT_EQ(pixels->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(static_cast<const std::uint8_t*>(pixels->pixels)[0], 255) << "red, as drawn";
}

TEST(TextureTest, BytesThatAreNotAPngAreRefusedAtOnce) {
    // Nothing at all, the start of another format, and forty bytes that are long enough for a PNG
    // header and begin with the right byte, 0x89, but go wrong at the second.
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'G', 'I', 'F', '8', '9', 'a'}, std::vector<std::uint8_t>(40, 0x89)};
    for (const auto& bytes : cases) {
        // A fresh capture for each case, so that a case cannot pass on the message logged by the
        // one before.
        LogCapture log;
        EXPECT_EQ(Texture::FromPng(bytes, "odd"), nullptr);
        EXPECT_TRUE(log.Contains("Cannot decode the picture of odd: it is not a PNG"));
    }
}

TEST(TextureTest, APngThatDoesNotDecodeSaysSoOnceWhenUsedAndHasNoPixels) {
    std::vector<std::uint8_t> png = testing_support::SolidPng(30, 20);
    // The signature takes 8 bytes and the header chunk 25, so 33 bytes hold the size. Cutting at
    // 40 leaves 7 bytes of whatever follows.
    png.resize(40);  // the header survives, the image data does not
    LogCapture log;
    const auto texture = Texture::FromPng(png, "cut");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 30);
    EXPECT_TRUE(log.ErrorLines().empty()) << "nothing is known to be wrong before the pixels are";
    // Asked twice on purpose: the failure has to be remembered, since the count below allows one
    // error line for both calls.
    EXPECT_EQ(texture->surface(), nullptr);
    EXPECT_EQ(texture->surface(), nullptr);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_TRUE(log.Contains("Cannot decode the picture of cut"));
}

TEST(TextureTest, APngIsReadyOnceItsPixelsArriveAndARegionIsCutFromItsSheet) {
    const std::vector<std::uint8_t> png = testing_support::SolidPng(30, 20, 0x00ff00);
    const auto sheet = Texture::FromPng(png, "green");
    EXPECT_FALSE(sheet->Ready()) << "nothing decodes before it is asked for";
    // The rectangle is x, y, width, height. It touches the sheet's far corner exactly: 10 + 20 =
    // 30 and 5 + 15 = 20. Moved one pixel right it would end at 31, which is refused.
    const auto region = Texture::RegionOf(sheet, {10, 5, 20, 15}, "green/1");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->width(), 20);
    EXPECT_EQ(region->height(), 15);
    EXPECT_EQ(Texture::RegionOf(sheet, {11, 5, 20, 15}, "past the edge"), nullptr);
    EXPECT_EQ(Texture::RegionOf(sheet, {0, 0, 0, 15}, "empty"), nullptr);

    region->Prefetch();
    // No wait after Prefetch(): surface() has to deliver the pixels whether the worker has
    // finished or not.
    const SDL_Surface* pixels = region->surface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_TRUE(region->Ready());
    EXPECT_EQ(pixels->w, 20);
    EXPECT_EQ(static_cast<const std::uint8_t*>(pixels->pixels)[1], 255) << "green, as drawn";
    EXPECT_FALSE(sheet->Ready()) << "the worker let go of the sheet's pixels";

    // A sheet decoding on its own, for a sprite drawn from the whole of it, serves the regions.
    const auto other = Texture::RegionOf(sheet, {0, 0, 10, 10}, "green/2");
    // The order matters. The sheet is already decoding when the region asks for its pixels, and
    // sheet->surface() returns with the sheet's pixels in place, so the region can be ready before
    // its own surface() is called.
    sheet->Prefetch();
    other->Prefetch();
    sheet->surface();
    EXPECT_TRUE(other->Ready()) << "cut on the spot from the sheet's pixels";
    ASSERT_NE(other->surface(), nullptr);
    EXPECT_EQ(other->surface()->w, 10);
}

TEST(TextureTest, PixelsAreLetGoOnceUploadedAndAPngDecodesAgainForAnotherRenderer) {
    const std::vector<std::uint8_t> png = testing_support::SolidPng(30, 20, 0xff0000);
    const auto fromPng = Texture::FromPng(png, "red");
    fromPng->Prefetch();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    // The test does not free the surface it hands over. By default the texture holds it only until
    // the upload, while Pixels::Kept below makes it stay for further uploads.
    const auto fromSurface = Texture::FromSurface(surface, "label");
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    const auto keeping = Texture::FromSurface(kept, "blank", Texture::Pixels::Kept);
    {
        // An SDL texture belongs to the renderer that made it. Ending this one with the block
        // means the uploads made here cannot serve the second renderer.
        Renderer renderer({.headless = true, .width = 40, .height = 40});
        ASSERT_NE(fromPng->On(renderer.sdl()), nullptr) << "decoded on a worker, then uploaded";
        ASSERT_NE(fromSurface->On(renderer.sdl()), nullptr);
        ASSERT_NE(keeping->On(renderer.sdl()), nullptr);
    }
    // Captured from here on, so the single error expected below is the label's failed second
    // upload. Asking for its missing surface logs nothing.
    LogCapture log;
    EXPECT_EQ(fromSurface->surface(), nullptr) << "nothing kept after the upload";
    EXPECT_NE(keeping->surface(), nullptr);
    Renderer another({.headless = true, .width = 40, .height = 40});
    EXPECT_NE(fromPng->On(another.sdl()), nullptr) << "decoded again from the kept bytes";
    EXPECT_NE(keeping->On(another.sdl()), nullptr);
    EXPECT_EQ(fromSurface->On(another.sdl()), nullptr);
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_TRUE(log.Contains("Cannot upload the picture of label"));
}

// The pixels of a picture, as decoded.
std::vector<std::uint8_t> PixelsOf(Texture& texture) {
    // This decodes if it must, so calling it on a texture that has let go of its pixels brings
    // them back.
    const SDL_Surface* surface = texture.surface();
    if (!surface) {
        return {};
    }
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // A copy, because the surface may be gone by the time the result is compared. It takes whole
    // rows by pitch, any padding included: a 10 × 10 picture with a pitch of 40 gives 400 bytes.
    return {pixels, pixels + static_cast<std::size_t>(surface->pitch) * surface->h};
}

TEST(TextureTest, ARoundOfWantingLetsGoOfWhatNobodyWantedAndItComesBackWhenDrawn) {
    const std::vector<std::uint8_t> png = testing_support::PatternPng(30, 20);
    const auto sheet = Texture::FromPng(png, "sheet");
    const auto wanted = Texture::RegionOf(sheet, {0, 0, 10, 10}, "sheet/0");
    const auto unwanted = Texture::RegionOf(sheet, {10, 5, 20, 15}, "sheet/1");
    const auto whole = Texture::FromPng(png, "whole");
    SDL_Surface* label = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    const auto fromSurface = Texture::FromSurface(label, "label");
    const std::vector<std::uint8_t> firstPixels = PixelsOf(*unwanted);
    // Two failed decodes would both give an empty vector and compare equal, so the comparison at
    // the end proves something only if there are pixels here.
    ASSERT_FALSE(firstPixels.empty());

    Renderer renderer({.headless = true, .width = 40, .height = 40});
    for (const auto& texture : {wanted, unwanted, whole, fromSurface}) {
        ASSERT_NE(texture->On(renderer.sdl()), nullptr) << texture->name();
    }
    Texture::EndWantedRound();
    EXPECT_TRUE(unwanted->Resident()) << "nothing goes outside a round";

    Texture::BeginWantedRound();
    // The one call between Begin and End. When the round ends, a texture that was not wanted in it
    // goes if its pixels can be decoded again, even though it has been uploaded.
    wanted->Want();
    Texture::EndWantedRound();
    EXPECT_TRUE(wanted->Resident());
    EXPECT_FALSE(unwanted->Resident());
    EXPECT_FALSE(whole->Resident());
    EXPECT_TRUE(fromSurface->Resident()) << "a surface's pixels cannot be had again";

    EXPECT_EQ(PixelsOf(*unwanted), firstPixels) << "decoded again, as before";
    EXPECT_NE(unwanted->On(renderer.sdl()), nullptr) << "uploaded again";
    EXPECT_NE(whole->On(renderer.sdl()), nullptr);
}

// A PNG of the given RGBA pixels, row by row from the top.
std::vector<std::uint8_t> PngOf(int width, int height, const std::vector<std::uint32_t>& rgba) {
    sprite_packer::Surface surface = sprite_packer::NewRgbaSurface(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch, as SDL may pad them beyond width * 4 bytes.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = rgba[static_cast<std::size_t>(y * width + x)];
            for (int channel = 0; channel < 4; ++channel) {
                // Red sits in the top byte, so the shifts run 24, 16, 8, 0: 0xc80000ff becomes the
                // bytes c8, 00, 00, ff.
                row[x * 4 + channel] = static_cast<std::uint8_t>(pixel >> (24 - 8 * channel));
            }
        }
    }
    return sprite_packer::EncodePng(surface.get());
}

TEST(TextureTest, AShrunkPictureAveragesThePixelsItCoversAndDecodesAgainAlike) {
    // Two 2 × 2 blocks: shades of red, and green beside transparent blue, which must not tint it.
    const std::vector<std::uint8_t> png = PngOf(4, 2,
                                                {0xc80000ff, 0x640000ff, 0x00ff00ff, 0x0000ff00,
                                                 0x000000ff, 0x640000ff, 0x00ff00ff, 0x0000ff00});
    // Left block: the reds 200, 100, 0 and 100 average to 100, all opaque. Right block: colour is
    // weighted by alpha, so the two transparent blues add nothing and green stays 255, while alpha
    // is (255 + 255 + 0 + 0) / 4 = 127.5, rounded to 128.
    const std::vector<std::uint8_t> expected = {100, 0, 0, 255, 0, 255, 0, 128};
    const auto source = Texture::FromPng(png, "blocks");
    EXPECT_EQ(Texture::Shrunk(source, 4, 2), source) << "no smaller: the picture itself";
    // A side of zero and a missing source both give null, so the null that FromPng returns for
    // refused bytes can be passed straight in.
    EXPECT_EQ(Texture::Shrunk(source, 0, 1), nullptr);
    EXPECT_EQ(Texture::Shrunk(nullptr, 2, 1), nullptr);

    const auto shrunk = Texture::Shrunk(source, 2, 1);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(shrunk->width(), 2);
    EXPECT_EQ(shrunk->height(), 1);
    EXPECT_EQ(PixelsOf(*shrunk), expected);
    EXPECT_FALSE(source->Resident()) << "the large pixels went with the shrinking";

    Renderer renderer({.headless = true, .width = 8, .height = 8});
    ASSERT_NE(shrunk->On(renderer.sdl()), nullptr);
    // A round in which nothing is wanted: the shrunk picture goes although it has just been
    // uploaded.
    Texture::BeginWantedRound();
    Texture::EndWantedRound();
    EXPECT_FALSE(shrunk->Resident());
    shrunk->Prefetch();
    // Waiting for Ready() before asking for the surface makes sure that the pixels compared are
    // the worker's.
    while (!shrunk->Ready()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(PixelsOf(*shrunk), expected) << "decoded again on a worker, as before";

    // A region of a sheet shrinks from the region's own pixels.
    const auto region = Texture::RegionOf(source, {2, 0, 2, 2}, "blocks/1");
    const auto dot = Texture::Shrunk(region, 1, 1);
    ASSERT_NE(dot, nullptr);
    // The region is the right block, so the answer is the second expected pixel, 0, 255, 0, 128.
    // Any red in it would mean that the whole sheet had been averaged.
    EXPECT_EQ(PixelsOf(*dot), std::vector<std::uint8_t>(expected.begin() + 4, expected.end()));
}

TEST(TextureTest, AShrunkPictureOfAPngThatDoesNotDecodeSaysSoAndDrawsNothing) {
    std::vector<std::uint8_t> png = testing_support::SolidPng(30, 20);
    png.resize(40);
    // The cut picture still has a size to shrink from, as its header is intact. The failure comes
    // only with the pixels, and is reported under the name of the source.
    const auto shrunk = Texture::Shrunk(Texture::FromPng(png, "cut"), 3, 2);
    LogCapture log;
    EXPECT_EQ(shrunk->surface(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot decode the picture of cut"));
}

TEST(TextureTest, APictureStillDecodingIsLetGoOfOnceItArrives) {
    const std::vector<std::uint8_t> png = testing_support::SolidPng(300, 200);
    const auto texture = Texture::FromPng(png, "slow");
    texture->Prefetch();
    Texture::BeginWantedRound();
    Texture::EndWantedRound();
    // The worker may or may not be done by now: done, the picture went with the round; not yet,
    // the round stays open until it is.
    while (texture->Resident() && !texture->Ready()) {
        std::this_thread::yield();
    }
    // Finishes the round if it was still open. If it had already closed, this does nothing, as
    // ending outside a round lets go of nothing.
    Texture::EndWantedRound();
    EXPECT_FALSE(texture->Resident());
    EXPECT_NE(texture->surface(), nullptr) << "decoded again when asked for";
}

TEST(TextureTest, APngInAFileIsReadAgainAtEachDecodingAndAFileGoneIsSaid) {
    testing_support::TempDir dir;
    const std::vector<std::uint8_t> png = testing_support::PatternPng(30, 20);
    std::string contents = "records before the picture";
    // The PNG begins at byte 26, after the text, so reading the file from its start would not find
    // a picture.
    const std::uint64_t offset = contents.size();
    contents.append(png.begin(), png.end());
    const std::filesystem::path file = dir.Write("pictures.bytes", contents);
    const auto texture = Texture::FromPngFile(file, offset, png, "pictures");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 30);
    const std::vector<std::uint8_t> pixels = PixelsOf(*texture);
    EXPECT_EQ(pixels, PixelsOf(*Texture::FromPng(png, "kept"))) << "the same pixels as from memory";

    Texture::BeginWantedRound();
    Texture::EndWantedRound();
    // While resident, the texture could answer from the pixels it holds, and the missing file
    // would go unnoticed.
    ASSERT_FALSE(texture->Resident());
    std::filesystem::remove(file);
    LogCapture log;
    EXPECT_EQ(texture->surface(), nullptr);
    EXPECT_TRUE(log.Contains("Cannot decode the picture of pictures: " + file.string() +
                             " can no longer be read"));
}

// A PNG whose header claims the size; its pixels are those of a small picture.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = testing_support::SolidPng(30, 20);
    for (int i = 0; i < 4; ++i) {
        // Width is at byte 16 of a PNG and height at byte 20, both with the highest byte first:
        // 60000 is written 00 00 ea 60. The header's checksum is left as it was, so the size has
        // to be judged before a decoder would complain of that.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(TextureTest, APngLargerThanTheRendererTakesIsRefusedFromItsHeaderAsUndecodable) {
    struct Case {
        int maxWidth, maxHeight;
        std::vector<std::uint8_t> png;
        const char* refusal;  // null when the picture decodes
    };
    // A limit of 0 × 0 means the default of 8192 × 8192, and asking for 16384 does not raise it.
    // Smaller limits are taken as given and are inclusive: 30 × 20 passes at 30 × 20, one row more
    // does not. The width 0xffffffff has to be reported as 4294967295, not as a negative number.
    const Case cases[] = {
        {0, 0, PngClaiming(60000, 60000), "60000x60000 pixels, more than the 8192x8192"},
        {0, 0, PngClaiming(0xffffffff, 1), "4294967295x1 pixels, more than the 8192x8192"},
        {16384, 16384, PngClaiming(8193, 20), "more than the 8192x8192"},
        {4096, 2048, PngClaiming(30, 2049), "30x2049 pixels, more than the 4096x2048"},
        {30, 20, testing_support::SolidPng(30, 20), nullptr},
        {30, 20, testing_support::SolidPng(30, 21), "30x21 pixels, more than the 30x20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "decodes");
        Texture::SetMaxSize(c.maxWidth, c.maxHeight);
        LogCapture log;
        const auto texture = Texture::FromPng(c.png, "Sprites/huge");
        // A picture that is too large still gives a texture, unlike bytes that are not a PNG. It
        // just never has pixels.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->surface() == nullptr, c.refusal != nullptr);
        if (c.refusal) {
            ASSERT_EQ(log.ErrorLines().size(), 1u);
            EXPECT_TRUE(log.Contains("Cannot decode the picture of Sprites/huge: it is "));
            EXPECT_TRUE(log.Contains(c.refusal)) << log.ErrorLines()[0];
        } else {
            EXPECT_TRUE(log.ErrorLines().empty());
        }
    }
    // The limit is shared by all textures. Left at the last case's 30 × 20, it would refuse larger
    // pictures in tests that run afterwards.
    Texture::SetMaxSize(0, 0);
}

}  // namespace
}  // namespace platform
