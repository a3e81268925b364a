/*
 * Checks how a FrameRecord tells what a frame shows and what changed since another frame. The
 * tests record batches with Begin and Add, using the one-colour pictures and rectangles of the
 * helpers below, then ask one record for its first visible batch or compare two for changed areas
 * and equal pixels. The last test paints with a headless renderer instead, takes the records from
 * it and holds the reported areas against the pixels that really differ. Areas are measured
 * upwards from the lower left corner, while pixels read back start at the top row.
 */
#include "platform/render/frame_record.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include "platform/render/image_mesh.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, for corners in the order
// RectVertices gives them.
constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};

// A 4 × 4 picture of one colour; `holeAlpha` for its last pixel.
std::shared_ptr<Texture> Picture(Uint8 holeAlpha = 255) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    // Byte 15 * 4 + 3 = 63, the alpha of the sixteenth pixel. This counts on rows without padding,
    // which holds because 4 pixels of 4 bytes make a row of 16.
    static_cast<Uint8*>(surface->pixels)[15 * 4 + 3] = holeAlpha;
    return Texture::FromSurface(surface, "picture");
}

// The corners of a rectangle, turned by `degrees` about its centre.
std::vector<Vertex> RectVertices(Rect rect, float alpha = 1, float degrees = 0, float uvRight = 1) {
    const Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float turn = degrees * 3.14159265f / 180;
    // Turns the corner's offset from the centre, counter-clockwise as y points up, and puts the
    // centre back. The texture coordinates stay with their corner, so the picture turns with the
    // rectangle.
    auto corner = [&](float x, float y, Vec2 uv) {
        const Vec2 d{x - centre.x, y - centre.y};
        return Vertex{{centre.x + d.x * std::cos(turn) - d.y * std::sin(turn),
                       centre.y + d.x * std::sin(turn) + d.y * std::cos(turn)},
                      uv,
                      {1, 1, 1, alpha}};
    };
    // Lower left, lower right, upper right, upper left. The second texture coordinate is 1 at the
    // bottom and 0 at the top, because texture rows start at the top. With `uvRight` at 2 the
    // picture is laid twice across the rectangle.
    return {corner(rect.x, rect.y, {0, 1}), corner(rect.x + rect.width, rect.y, {uvRight, 1}),
            corner(rect.x + rect.width, rect.y + rect.height, {uvRight, 0}),
            corner(rect.x, rect.y + rect.height, {0, 0})};
}

TEST(FrameRecordTest, OnlyAnOpaquePictureOverTheWholeScreenHidesWhatIsUnderIt) {
    const auto under = Picture();
    // The first two covers hide the picture under them; each later one breaks a single condition.
    // The turned one still reaches past every corner of the screen: turned back by 10 degrees, a
    // corner lies at most 107 across and 67 up or down from the centre, within the cover's 150 and
    // 100. It is nevertheless expected not to hide anything.
    const struct {
        const char* name;
        std::shared_ptr<Texture> texture;
        std::vector<Vertex> cover;
        // Index of the first batch worth painting: 1 when the cover hides batch 0, 0 when both
        // must be painted.
        std::size_t firstVisible;
    } cases[] = {
        {"opaque, over the whole screen and beyond", Picture(), RectVertices({-10, -10, 220, 120}),
         1},
        {"exactly the screen", Picture(), RectVertices({0, 0, 200, 100}), 1},
        {"one pixel short", Picture(), RectVertices({0, 0, 200, 99}), 0},
        {"half transparent colour", Picture(), RectVertices({0, 0, 200, 100}, 0.5f), 0},
        {"a pixel of the picture transparent", Picture(254), RectVertices({0, 0, 200, 100}), 0},
        {"turned", Picture(), RectVertices({-50, -50, 300, 200}, 1, 10), 0},
        {"its texture repeated", Picture(), RectVertices({0, 0, 200, 100}, 1, 0, 2), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecord frame;
        frame.Begin(Color::Black());
        frame.Add(*under, RectVertices({20, 20, 50, 50}), kQuad);
        frame.Add(*c.texture, c.cover, kQuad);
        EXPECT_EQ(frame.FirstVisibleBatch(200, 100), c.firstVisible);
    }

    // Images split their quad along the same diagonal, in another order.
    static constexpr int kImageQuad[] = {0, 1, 2, 2, 3, 0};
    FrameRecord frame;
    frame.Begin(Color::Black());
    frame.Add(*under, RectVertices({20, 20, 50, 50}), kQuad);
    frame.Add(*Picture(), RectVertices({0, 0, 200, 100}), kImageQuad);
    EXPECT_EQ(frame.FirstVisibleBatch(200, 100), 1u);
}

TEST(FrameRecordTest, TheChangedAreaHoldsWhatMovedWhereItWasAndWhereItIs) {
    const auto still = Picture();
    const auto moving = Picture();
    // Records the same scene with one picture free to move. `extra` draws one more small rectangle
    // on top, with the texture the backdrop uses.
    auto frame = [&](Rect movingAt, bool extra = false) {
        FrameRecord record;
        record.Begin(Color::Black());
        record.Add(*still, RectVertices({0, 0, 200, 100}), kQuad);
        record.Add(*moving, RectVertices(movingAt), kQuad);
        if (extra) {
            record.Add(*still, RectVertices({5, 5, 5, 5}), kQuad);
        }
        return record;
    };
    const FrameRecord before = frame({10, 10, 20, 20});

    // An empty rectangle means that nothing changed. It must not be mixed up with nullopt,
    // expected at the end of this test, which means that no rectangle is small enough to help.
    EXPECT_EQ(frame({10, 10, 20, 20}).ChangedArea(before), (Rect{})) << "nothing moved";
    // The picture covered 10 to 30 both ways and now covers 50 to 70 across and 30 to 50 up. One
    // rectangle around both runs from 10 to 70 and from 10 to 50, which is 60 × 40.
    EXPECT_EQ(frame({50, 30, 20, 20}).ChangedArea(before), (Rect{10, 10, 60, 40}))
        << "from where it was to where it is";
    EXPECT_EQ(frame({10, 10, 20, 20}, true).ChangedArea(before), (Rect{5, 5, 5, 5}))
        << "a picture more: where it is";
    FrameRecord otherBackground = frame({10, 10, 20, 20});
    // Another clear colour can alter pixels anywhere, so the comparison gives up on areas even
    // though the pictures were recorded at the same places.
    otherBackground.Begin(Color::White());
    EXPECT_EQ(otherBackground.ChangedArea(before), std::nullopt) << "the whole screen";
}

TEST(FrameRecordTest, PicturesThatComeGoOrChangePlacesChangeOnlyTheirOwnAreas) {
    const auto back = Picture();
    const auto star = Picture();
    const auto shard = Picture();
    const auto top = Picture();
    // Each letter a picture of its own place: the backdrop, two stars, a shard, a label on top.
    const std::map<char, std::pair<const Texture*, Rect>> pictures = {
        {'b', {back.get(), {0, 0, 200, 100}}},  {'s', {star.get(), {10, 10, 10, 10}}},
        {'S', {star.get(), {150, 60, 10, 10}}}, {'x', {shard.get(), {80, 20, 5, 5}}},
        {'t', {top.get(), {40, 70, 30, 10}}},
    };
    // Draws the letters from left to right, so a string reads as the drawing order from the bottom
    // up. A letter that is not in the map makes at() throw.
    auto frame = [&](std::string_view drawn) {
        FrameRecord record;
        record.Begin(Color::Black());
        for (const char name : drawn) {
            const auto& [texture, at] = pictures.at(name);
            // The const comes from the map's pointer type alone; Picture() handed the textures out
            // as non-const, so it can be cast away for Add.
            record.Add(*const_cast<Texture*>(texture), RectVertices(at), kQuad);
        }
        return record;
    };
    // Neighbours in the drawing order that use the same texture share a batch. In `bsSxt` the two
    // stars are one batch reaching from 10 to 160 across and from 10 to 70 up, so adding the
    // second star marks {10, 10, 150, 60}, the first star included.
    const struct {
        const char* name;
        std::string_view before;
        std::string_view now;
        // Compared in order and with repeats. The label that changes places is listed twice, once
        // as gone and once as come, though both areas are equal. When everything is new, the
        // batches of the new frame come first, then those of the old one.
        std::vector<Rect> areas;
    } cases[] = {
        {"a shard comes", "bst", "bsxt", {{80, 20, 5, 5}}},
        {"a shard goes", "bsxt", "bst", {{80, 20, 5, 5}}},
        {"a star joins the batch of another", "bsxt", "bsSxt", {{10, 10, 150, 60}}},
        {"the label goes under the shard", "bsxt", "bstx", {{40, 70, 30, 10}, {40, 70, 30, 10}}},
        {"all new",
         "bs",
         "xt",
         {{80, 20, 5, 5}, {40, 70, 30, 10}, {0, 0, 200, 100}, {10, 10, 10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto areas = frame(c.now).ChangedAreas(frame(c.before));
        ASSERT_TRUE(areas.has_value());
        EXPECT_EQ(*areas, c.areas);
        EXPECT_FALSE(frame(c.now).SamePixels(frame(c.before), {}));
    }
}

TEST(FrameRecordTest, AFrameLooksTheSameUntilACornerLandsOnAnotherPixelOrAColourStep) {
    const auto picture = Picture();
    auto frame = [&](Rect at, float alpha = 1) {
        FrameRecord record;
        record.Begin(Color::Black());
        record.Add(*picture, RectVertices(at, alpha), kQuad);
        return record;
    };
    // The left edge at 10.2 lies before the pixel centre at 10.5. Moving it to 10.4 keeps it on
    // that side, moving it to 10.6 takes it across, and the right edge at 30.2 behaves alike.
    const FrameRecord before = frame({10.2f, 10, 20, 20});
    // A window at half the screen's size, 3 pixels from the left, on a screen 100 high.
    const PixelGrid half{0.5f, 3, 0, 100};
    struct Case {
        const char* name;
        FrameRecord now;
        PixelGrid grid;
        bool same;
    };
    // The colour cases work on alpha in 255ths: 0.9995 gives 254.87, which rounds to the same 255
    // as 1 does, while 0.99 gives 252.45, a lower step.
    const Case cases[] = {
        {"a fifth of a pixel along", frame({10.4f, 10, 20, 20}), {}, true},
        {"over a pixel's centre", frame({10.6f, 10, 20, 20}), {}, false},
        {"a screen pixel is half a window pixel", frame({10.9f, 10, 20, 20}), half, true},
        {"two screen pixels are one window pixel", frame({12.2f, 10, 20, 20}), half, false},
        {"colour within its 8 bits", frame({10.2f, 10, 20, 20}, 0.9995f), {}, true},
        {"colour a step of 8 bits", frame({10.2f, 10, 20, 20}, 0.99f), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.now.SamePixels(before, c.grid), c.same);
        // Both questions must get the same answer on the same grid: there are no changed areas
        // exactly when the pixels are the same.
        const auto areas = c.now.ChangedAreas(before, c.grid);
        ASSERT_TRUE(areas.has_value());
        EXPECT_EQ(areas->empty(), c.same);
    }
}

TEST(FrameRecordTest, EachChangedBatchHasItsOwnArea) {
    const auto still = Picture();
    const auto left = Picture();
    const auto right = Picture();
    // `shift` moves the left picture sideways and makes the right one taller; the other two
    // batches stay as they are.
    auto frame = [&](float shift) {
        FrameRecord record;
        record.Begin(Color::Black());
        record.Add(*still, RectVertices({0, 0, 200, 100}), kQuad);
        record.Add(*left, RectVertices({10 + shift, 10, 10, 10}), kQuad);
        record.Add(*still, RectVertices({90, 40, 10, 10}), kQuad);
        record.Add(*right, RectVertices({170, 10, 10, 10 + shift}), kQuad);
        return record;
    };
    const auto areas = frame(5).ChangedAreas(frame(0));
    ASSERT_TRUE(areas.has_value());
    // The left picture went from 10–20 to 15–25, so its area is 15 wide; the right one grew from
    // 10 to 15 high. ChangedArea puts one rectangle around both, 10 to 180 across, and so takes in
    // the unchanged gap between them.
    EXPECT_EQ(*areas, (std::vector<Rect>{{10, 10, 15, 10}, {170, 10, 10, 15}}));
    EXPECT_EQ(frame(5).ChangedArea(frame(0)), (Rect{10, 10, 170, 15}));
}

// A bar of 48 × 12 texels made to be sliced 8 from each end, decoded from a PNG as sprites are:
// its ends shade across; its middle shades only down, unless `shadedAcross`.
std::shared_ptr<Texture> BarPicture(bool shadedAcross) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 12, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 48; ++x) {
            const bool end = x < 8 || x >= 40;
            // The largest value is 40 + 47 × 4 = 228, so the shading fits a byte. Without
            // `shadedAcross` the 32 middle columns all hold 120, and stretching them sideways
            // changes nothing to be seen.
            const Uint8 across = static_cast<Uint8>(end || shadedAcross ? 40 + x * 4 : 120);
            auto* pixel = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            pixel[0] = across;
            pixel[1] = static_cast<Uint8>(20 * y);
            pixel[2] = 200;
            // The ends are partly transparent, with alpha 40 to 47 on the left and 80 to 87 on the
            // right; the middle is opaque.
            pixel[3] = static_cast<Uint8>(end ? 40 + x : 255);
        }
    }
    SDL_RWops* out = SDL_RWFromFile(
        (std::filesystem::temp_directory_path() / "emoji-trio-bar.png").c_str(), "wb");
    // The final 1 makes SDL_image close the file when it has written it, so the whole PNG is on
    // disk before it is read back below.
    IMG_SavePNG_RW(surface, out, 1);
    SDL_FreeSurface(surface);
    std::ifstream file(std::filesystem::temp_directory_path() / "emoji-trio-bar.png",
                       std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    auto picture = Texture::FromPng(bytes, "bar");
    picture->surface();
    return picture;
}

TEST(FrameRecordTest, ABarLosingAPixelChangesOnlyNearItsEndsWhereItsMiddleIsAlikeAcross) {
    Renderer renderer({.headless = true, .width = 400, .height = 60});
    ImageShape shape{.type = ImageType::Sliced, .spriteSize = {48, 12}, .borders = {8, 4, 8, 4}};
    shape.unitsPerPixel = 2;
    // Holds the record and the pixels by value, so those of the first frame survive the painting
    // of the second by the same renderer.
    struct Painted {
        FrameRecord record;
        FramePixels pixels;
    };
    auto paint = [&](Texture& picture, float width) {
        const Mesh mesh = BuildImageMesh({20.3f, 10, width, 30}, shape);
        std::vector<Vertex> vertices;
        for (const MeshVertex& corner : mesh.vertices) {
            // The mesh counts the second texture coordinate upwards and the renderer's vertices
            // count it downwards, hence 1 minus it.
            vertices.push_back({corner.position, {corner.uv.x, 1 - corner.uv.y}, {1, 0.8f, 1, 1}});
        }
        renderer.BeginFrame(Color::FromBytes(30, 60, 90));
        renderer.Draw(picture, vertices, mesh.indices);
        renderer.EndFrame();
        return Painted{renderer.lastFrame(), renderer.ReadFrame({0, 0, 400, 60})};
    };
    const struct {
        const char* name;
        bool shadedAcross;
        float before;
        float now;
        // Upper bound for the widths of all changed areas added up. In the last case it is the
        // whole 400 of the window and so no real limit; that case is held by the lower bound in
        // the loop.
        float mostChangedWidth;
    } cases[] = {
        {"a pixel less", false, 300, 299, 60},
        {"less than a pixel, over a pixel's centre", false, 300.4f, 299.9f, 60},
        {"a pixel more", false, 299, 300, 60},
        {"shrunk by half", false, 300, 150, 220},
        {"a middle that shades across changes all along", true, 300, 299, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = BarPicture(c.shadedAcross);
        // The bar starts at 20.3, so a width of 300.4 ends at 320.7 and one of 299.9 at 320.2.
        // Though the difference is half a pixel, the end crosses the pixel centre at 320.5 and the
        // frame changes.
        const Painted before = paint(*picture, c.before);
        const Painted now = paint(*picture, c.now);
        const auto areas = now.record.ChangedAreas(before.record);
        ASSERT_TRUE(areas.has_value());
        ASSERT_FALSE(areas->empty());
        float changedWidth = 0;
        for (const Rect& area : *areas) {
            // Areas that overlap are counted twice, so the sum is at least the width they really
            // touch.
            changedWidth += area.width;
        }
        EXPECT_LE(changedWidth, c.mostChangedWidth);
        if (c.shadedAcross) {
            EXPECT_GE(changedWidth, c.now - 16) << "the middle changed all along";
        }
        // Every pixel that differs lies in a changed area (the window paints a pixel around).
        int differing = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 400; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * 400 + x) * 4;
                if (std::equal(&now.pixels.rgba[at], &now.pixels.rgba[at + 4],
                               &before.pixels.rgba[at])) {
                    continue;
                }
                ++differing;
                // Height of the pixel's centre above the bottom edge: row 0 from the top is at
                // 59.5, row 59 at 0.5.
                const float up = 60.0f - y - 0.5f;
                const bool inside = std::ranges::any_of(*areas, [&](const Rect& area) {
                    return x + 0.5f >= area.x - 1 && x + 0.5f <= area.x + area.width + 1 &&
                           up >= area.y - 1 && up <= area.y + area.height + 1;
                });
                EXPECT_TRUE(inside) << "pixel " << x << ", " << y << " from the top";
            }
        }
        // Without a differing pixel the loop above would have checked nothing and passed.
        EXPECT_GT(differing, 0);
    }
}

}  // namespace
}  // namespace platform
