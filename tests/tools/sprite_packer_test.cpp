/*
 * Tests the sprite packer from its manifest to the finished container. ParseManifest must read
 * well-formed lines and reject faulty ones with their place, and PackShelves must give pictures
 * separate spots on a sheet. The last tests pack generated pictures with PackContainer and read
 * them back through the game's own OZPNGReader, so writer and reader are held to one format.
 * Pattern, PixelAt and SomePictures supply pictures in which a misplaced pixel can be noticed.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ozpng_fixtures.h"
#include "forms/ozpng_format.h"
#include "forms/ozpng_reader.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"
#include "sprite_packer/manifest.h"
#include "sprite_packer/sheet.h"
#include "sprite_packer/shelf_packing.h"

namespace sprite_packer {
namespace {

TEST(SpritePackerManifestTest, ReadsEntriesSkippingCommentsAndBlankLines) {
    // The text mixes a carriage return, a tab, spaces around an entry and a last line without a
    // newline, none of which may change what is read.
    const std::string text =
        "# icons\n"
        "\n"
        "0 play.svg 192 192\r\n"
        "  12\tcard_face.svg 240 288 40 48 40 41  \n"
        "7 star.svg 64 32";
    const auto entries = ParseManifest(text, "sprites.txt");

    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].num, 0);
    EXPECT_EQ(entries[0].svg, "play.svg");
    EXPECT_EQ(entries[0].line, 3);
    const ManifestEntry& card = entries[1];
    EXPECT_EQ(card.num, 12);
    EXPECT_EQ(card.width, 240);
    EXPECT_EQ(card.height, 288);
    // The four optional numbers are the borders in the order left, bottom, right, top. The top
    // differs from the bottom here, so swapping the two would be caught.
    EXPECT_EQ(card.left, 40);
    EXPECT_EQ(card.bottom, 48);
    EXPECT_EQ(card.right, 40);
    EXPECT_EQ(card.top, 41);
    EXPECT_EQ(card.line, 4);
    EXPECT_EQ(entries[2].height, 32);
    EXPECT_EQ(entries[2].left + entries[2].bottom + entries[2].right + entries[2].top, 0);
}

TEST(SpritePackerManifestTest, AMalformedLineNamesTheFileAndTheLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each line has one fault. In the borders case the sides take 60 + 60 = 120 of a width of 100,
    // and the last case repeats the number of the good line put before it.
    const Case cases[] = {
        {"1 play.svg 192", "found 3 words"},
        {"1 play.svg 192 192 8 8 8", "found 7 words"},
        {"1 play.png 192 192", "not an SVG file"},
        {"1 ../play.svg 192 192", "not an SVG file"},
        {"one play.svg 192 192", "the number must be"},
        {"-1 play.svg 192 192", "the number must be"},
        {"1 play.svg 192px 192", "the width must be"},
        {"1 play.svg 192 0", "needs a width and a height"},
        {"1 play.svg 99999 192", "the width must be"},
        {"1 play.svg 100 100 60 0 60 0", "borders are wider or higher"},
        {"0 other.svg 10 10", "number 0 is already used on line 1"},
    };
    for (const Case& c : cases) {
        const std::string text = "0 first.svg 10 10\n\n" + std::string(c.line) + "\n";
        try {
            ParseManifest(text, "assets/sprites/icons/sprites.txt");
            ADD_FAILURE() << c.line << " was read";
        } catch (const ManifestError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("assets/sprites/icons/sprites.txt:3: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST(SpritePackerShelvesTest, PicturesStayOnTheSheetAndApart) {
    // The sizes mix equal pictures, a single pixel, and wide and tall ones, in no sorted order.
    const std::vector<Size> sizes = {{600, 196}, {192, 192}, {192, 192}, {880, 320}, {1, 1},
                                     {240, 288}, {64, 500},  {192, 192}, {30, 30},   {600, 196}};
    const SheetLayout layout = PackShelves(sizes);

    ASSERT_EQ(layout.positions.size(), sizes.size());
    // Each picture with its one-pixel extrusion must lie on the sheet and overlap no other's.
    const auto cell = [&](std::size_t i) {
        const Point at = layout.positions[i];
        // Adds the extrusion on each side: a 192 x 192 picture takes a cell of 194 x 194 that
        // starts one pixel up and to the left. Neighbouring cells may touch but not share a pixel.
        return SDL_Rect{at.x - 1, at.y - 1, sizes[i].width + 2, sizes[i].height + 2};
    };
    const SDL_Rect sheet{0, 0, layout.width, layout.height};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const SDL_Rect a = cell(i);
        SDL_Rect clipped;
        ASSERT_TRUE(SDL_IntersectRect(&a, &sheet, &clipped));
        // Clipping to the sheet leaves a cell unchanged only if it lies wholly inside.
        EXPECT_TRUE(SDL_RectEquals(&a, &clipped)) << "picture " << i << " leaves the sheet";
        // Starting at i + 1 compares each pair once and no picture with itself.
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const SDL_Rect b = cell(j);
            EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << "pictures " << i << " and " << j;
        }
    }
    EXPECT_LE(std::max(layout.width, layout.height), 2048) << "a squarish sheet";
}

TEST(SpritePackerShelvesTest, TooMuchForOneSheetIsAnError) {
    const std::vector<Size> sizes(5, {8000, 8000});
    EXPECT_THROW(PackShelves(sizes), std::runtime_error);
}

// A picture whose every pixel tells where it is and whose it is.
Surface Pattern(int num, int width, int height) {
    Surface surface = NewRgbaSurface(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are `pitch` bytes apart, which may be more than four bytes times the width.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // The red value wraps past 255, as in 39 * 7 = 273, which becomes 17. Since 7 is odd,
            // columns still differ for widths up to 256. At the largest size used, 40 x 48, alpha
            // goes no lower than 255 - 39 - 47 = 169, so no pixel is fully transparent.
            const std::uint8_t pixel[] = {std::uint8_t(x * 7), std::uint8_t(y * 5),
                                          std::uint8_t(num * 40), std::uint8_t(255 - x - y)};
            std::copy(std::begin(pixel), std::end(pixel), row + x * 4);
        }
    }
    return surface;
}

// Takes the four bytes of a pixel as one number. Two results can be compared only if both surfaces
// order their channels alike, and the coordinates are not checked.
std::uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    return *reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4);
}

std::vector<Picture> SomePictures() {
    std::vector<Picture> pictures;
    // The numbers 12, 0 and 5 are out of order on purpose of the comparison by index later, which
    // needs the container to keep the order given here.
    pictures.push_back({12, Pattern(1, 40, 48), 10, 12, 10, 8});
    pictures.push_back({0, Pattern(2, 17, 9)});
    pictures.push_back({5, Pattern(3, 30, 30), 4, 4, 4, 4});
    return pictures;
}

TEST(SpritePackerTest, PackedPicturesReadBackWithTheirPixelsEdgesAndBorders) {
    const std::vector<Picture> pictures = SomePictures();
    const auto bytes = PackContainer(pictures);
    auto in = testing_support::StreamOf(bytes);
    // The capture has to exist before the reader runs, so that errors logged while reading are
    // seen at the end of the test.
    platform::LogCapture log;
    const auto [selections, sprites] = trio::OZPNGReader::ReadOZPNG(in, "Sprites/packed");

    ASSERT_EQ(sprites.size(), pictures.size());
    // The whole sheet, as the container holds it, for the edges around each picture.
    const std::size_t records = 4 + selections.size() * trio::ozpng::kRecordSize;
    const auto wholeSheet =
        platform::Texture::FromPng(std::span(bytes).subspan(records), "Sprites/packed");
    const SDL_Surface* sheet = wholeSheet->surface();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const SDL_Surface* original = picture.pixels.get();
        const platform::Sprite& sprite = *sprites[i];
        EXPECT_EQ(selections[i].num, picture.num);
        EXPECT_EQ(sprite.border, (platform::Border{float(picture.left), float(picture.bottom),
                                                   float(picture.right), float(picture.top)}));
        ASSERT_EQ(sprite.rect, (platform::Rect{0, 0, float(original->w), float(original->h)}))
            << "each sprite is a region of its own";
        const SDL_Surface* region = sprite.texture->surface();
        for (int y = 0; y < original->h; ++y) {
            for (int x = 0; x < original->w; ++x) {
                // ASSERT stops at the first wrong pixel; with EXPECT a shifted picture would
                // report nearly each of its pixels.
                ASSERT_EQ(PixelAt(region, x, y), PixelAt(original, x, y))
                    << "picture " << picture.num << " at " << x << ", " << y;
            }
        }
        // The record's position is that of the picture itself on the sheet, without its ring, and
        // y counts down from the top row.
        const int left = selections[i].x;
        const int top = selections[i].y;
        // Every pixel, and the ring around the picture repeating its nearest edge pixel.
        for (int y = -1; y <= original->h; ++y) {
            for (int x = -1; x <= original->w; ++x) {
                // Clamping finds the pixel that the ring repeats. For a width of 40, x = -1 gives
                // column 0 and x = 40 gives column 39, and a corner of the ring takes the
                // picture's corner pixel.
                const int nearestX = std::clamp(x, 0, original->w - 1);
                const int nearestY = std::clamp(y, 0, original->h - 1);
                ASSERT_EQ(PixelAt(sheet, left + x, top + y), PixelAt(original, nearestX, nearestY))
                    << "picture " << picture.num << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST(SpritePackerTest, TheSamePicturesGiveTheSameBytes) {
    // The pictures are built anew for each call, so equal bytes also show that the output does not
    // depend on where the surfaces lie in memory.
    EXPECT_EQ(PackContainer(SomePictures()), PackContainer(SomePictures()));
}

}  // namespace
}  // namespace sprite_packer
