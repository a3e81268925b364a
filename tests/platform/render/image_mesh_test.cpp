/*
 * Checks the meshes that BuildImageMesh makes for simple, sliced, tiled and filled images. The
 * tests look at geometry instead of raw buffers: Quads turns each four vertices back into a
 * rectangle with its texture part, Area adds up the triangles, and the Expect helpers tie texture
 * coordinates to positions. Count and area together show that the pieces cover the rectangle
 * without gaps, overlaps or empty quads. Rectangles start at their lower-left corner and y grows
 * upwards. Radial fills need not consist of quads, so they are checked by area and vertices alone.
 */
#include "platform/render/image_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// One tolerance serves positions and texture coordinates; it is far below 1/32, the step of one
// pixel in the 32-pixel sprites used here.
constexpr float kTolerance = 1e-3f;

// Half the cross product of two sides gives the area of a triangle. The absolute value makes the
// winding irrelevant, and overlapping triangles count twice, so an overlap shows up as too large a
// sum.
double Area(const Mesh& mesh) {
    double area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[i]].position;
        const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::abs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// A quad of a sliced or tiled mesh, which are built of four vertices per quad.
struct Quad {
    Rect position;
    Rect uv;
};

// Relies on the vertex order within a quad: the first is the lower-left corner and the third the
// one opposite. The checks are EXPECT because ASSERT can only be used in functions that return
// void.
std::vector<Quad> Quads(const Mesh& mesh) {
    EXPECT_EQ(mesh.vertices.size() % 4, 0u);
    EXPECT_EQ(mesh.indices.size(), mesh.vertices.size() / 4 * 6);
    std::vector<Quad> quads;
    for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
        const MeshVertex& low = mesh.vertices[i];
        const MeshVertex& high = mesh.vertices[i + 2];
        const Vec2 size = high.position - low.position;
        const Vec2 uvSize = high.uv - low.uv;
        quads.push_back({{low.position.x, low.position.y, size.x, size.y},
                         {low.uv.x, low.uv.y, uvSize.x, uvSize.y}});
    }
    return quads;
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// Every vertex shows the point of the sprite under it: the sprite is not stretched.
void ExpectUvsFollowPositions(const Mesh& mesh, const Rect& drawn) {
    // With `drawn` from -100 and 200 wide, a vertex at x = -50 must have u = 50 / 200 = 0.25. The
    // size of `drawn` must not be zero.
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(v.uv.x, (v.position.x - drawn.x) / drawn.width, kTolerance);
        EXPECT_NEAR(v.uv.y, (v.position.y - drawn.y) / drawn.height, kTolerance);
    }
}

// Each coordinate must be one of the cuts, with the texture coordinate of that same cut.
void ExpectOnCuts(float position, float uv, const std::vector<float>& positions,
                  const std::vector<float>& uvs) {
    // Position and texture coordinate must match at the same index. Where two cuts coincide, as at
    // 14 in the "too narrow" case below, the texture coordinate of either one is accepted.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (std::abs(position - positions[i]) < kTolerance && std::abs(uv - uvs[i]) < kTolerance) {
            return;
        }
    }
    ADD_FAILURE() << "position " << position << " with uv " << uv << " is on no cut";
}

TEST(ImageMeshTest, SimpleCoversTheRectangleOrKeepsTheSpriteAspectCentred) {
    struct Case {
        Rect rect;
        Vec2 sprite;
        bool preserveAspect;
        Rect drawn;
    };
    // The second case scales the 50×50 sprite by 2, the most the height allows, and centres it:
    // -100 + (200 - 100) / 2 = -50. In the third the width is the limit: 40×20 becomes 100×50,
    // with (300 - 50) / 2 = 125 left below it.
    const Case cases[] = {
        {{-100, -50, 200, 100}, {50, 50}, false, {-100, -50, 200, 100}},
        {{-100, -50, 200, 100}, {50, 50}, true, {-50, -50, 100, 100}},
        {{0, 0, 100, 300}, {40, 20}, true, {0, 125, 100, 50}},
        {{0, 0, 100, 300}, {0, 0}, true, {0, 0, 100, 300}},  // no sprite size to keep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite " << c.sprite.x << "x" << c.sprite.y);
        const Mesh mesh =
            BuildImageMesh(c.rect, {.spriteSize = c.sprite, .preserveAspect = c.preserveAspect});
        const auto quads = Quads(mesh);
        ASSERT_EQ(quads.size(), 1u);
        ExpectNear(quads[0].position, c.drawn);
        // Keeping the aspect changes the rectangle, never the part of the sprite shown.
        ExpectNear(quads[0].uv, {0, 0, 1, 1});
    }
}

TEST(ImageMeshTest, SlicedKeepsCornersStretchesEdgesAndShrinksBordersThatDoNotFit) {
    struct Case {
        const char* name;
        Rect rect;
        float unitsPerPixel;
        bool fillCenter;
        std::vector<float> xs;
        std::vector<float> ys;
        std::size_t quads;
        float area;
    };
    // A 32×32 sprite with borders left 8, bottom 4, right 12, top 6.
    const std::vector<float> us = {0, 8 / 32.f, 1 - 12 / 32.f, 1};
    // Texture cuts depend on the sprite alone. Scaled or shrunken borders move the positions in
    // the cases below, while these stay.
    const std::vector<float> vs = {0, 4 / 32.f, 1 - 6 / 32.f, 1};
    // In the plain case the cuts lie at 8 and 100 - 12 = 88 across, and at 4 and 60 - 6 = 54
    // upwards. Leaving out the centre takes away 80 × 50 = 4000. Each axis shrinks by itself: in
    // the last case 24 + 36 become 4 + 6 to fit in 10, and 12 + 18 become 6 + 9 to fit in 15, so
    // only the four corners remain.
    const Case cases[] = {
        {"plain", {0, 0, 100, 60}, 1, true, {0, 8, 88, 100}, {0, 4, 54, 60}, 9, 6000},
        {"around the pivot",
         {-50, -30, 100, 60},
         1,
         true,
         {-50, -42, 38, 50},
         {-30, -26, 24, 30},
         9,
         6000},
        {"scaled borders", {0, 0, 100, 60}, 2, true, {0, 16, 76, 100}, {0, 8, 48, 60}, 9, 6000},
        {"no centre", {0, 0, 100, 60}, 1, false, {0, 8, 88, 100}, {0, 4, 54, 60}, 8, 6000 - 4000},
        // 8 + 12 do not fit in 10: they shrink to 4 + 6 and the middle column vanishes.
        {"too narrow", {10, 20, 10, 60}, 1, true, {10, 14, 14, 20}, {20, 24, 74, 80}, 6, 600},
        // 4 + 6 scaled by 3 do not fit in 15 either.
        {"too small", {0, 0, 10, 15}, 3, true, {0, 4, 4, 10}, {0, 6, 6, 15}, 4, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = BuildImageMesh(c.rect, {.type = ImageType::Sliced,
                                                  .spriteSize = {32, 32},
                                                  .borders = {8, 4, 12, 6},
                                                  .unitsPerPixel = c.unitsPerPixel,
                                                  .fillCenter = c.fillCenter});
        // Pieces without width or height must be left out of the mesh: the area would not notice
        // them, but the count does.
        EXPECT_EQ(Quads(mesh).size(), c.quads);
        EXPECT_NEAR(Area(mesh), c.area, kTolerance);
        for (const MeshVertex& v : mesh.vertices) {
            ExpectOnCuts(v.position.x, v.uv.x, c.xs, us);
            ExpectOnCuts(v.position.y, v.uv.y, c.ys, vs);
        }
    }
}

// Without borders the cuts fall on the edges of the rectangle, so of the nine pieces only the
// centre has any area.
TEST(ImageMeshTest, SlicedWithoutBordersIsOneQuad) {
    const Mesh mesh =
        BuildImageMesh({0, 0, 40, 20}, {.type = ImageType::Sliced, .spriteSize = {32, 32}});
    const auto quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 1u);
    ExpectNear(quads[0].position, {0, 0, 40, 20});
    ExpectNear(quads[0].uv, {0, 0, 1, 1});
}

TEST(ImageMeshTest, TiledRepeatsFromTheLowerLeftAndCutsTheLastTiles) {
    struct Case {
        const char* name;
        float unitsPerPixel;
        Border borders;
        bool fillCenter;
        // A cut tile counts as a whole quad, so the numbers round up: 100 / 32 gives 4 columns and
        // 50 / 32 gives 2 rows; with tiles of 16 it is 7 and 4.
        std::size_t quads;
    };
    // A 32×32 sprite over 100×50.
    const Case cases[] = {
        {"whole sprite", 1, {}, true, 4 * 2},
        {"half-size tiles", 0.5f, {}, true, 7 * 4},
        // Inside borders of 8 the centre is 84×34 in tiles of 16: 6×3; the edges repeat along
        // themselves (3 + 3 + 6 + 6) and the corners stay (4).
        {"with borders", 1, {8, 8, 8, 8}, true, 18 + (3 + 3 + 6 + 6) + 4},
        {"with borders, no centre", 1, {8, 8, 8, 8}, false, (3 + 3 + 6 + 6) + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = BuildImageMesh({0, 0, 100, 50}, {.type = ImageType::Tiled,
                                                           .spriteSize = {32, 32},
                                                           .borders = c.borders,
                                                           .unitsPerPixel = c.unitsPerPixel,
                                                           .fillCenter = c.fillCenter});
        EXPECT_EQ(Quads(mesh).size(), c.quads);
        // With the centre the pieces must add up to 100 × 50. Without it the 84 × 34 inside is
        // missing, and the count of quads is the only check.
        if (c.fillCenter) {
            EXPECT_NEAR(Area(mesh), 5000, kTolerance);
        }
    }
}

TEST(ImageMeshTest, TiledCutsTextureCoordinatesWithTheTiles) {
    const auto quads =
        Quads(BuildImageMesh({0, 0, 100, 50}, {.type = ImageType::Tiled, .spriteSize = {32, 32}}));
    // The checks below depend on the order of the tiles: the first quad is the lower-left one, the
    // last the upper-right.
    ASSERT_EQ(quads.size(), 8u);
    ExpectNear(quads.front().position, {0, 0, 32, 32});
    ExpectNear(quads.front().uv, {0, 0, 1, 1});
    // The upper-right tile keeps 4×18 of 32×32, from the sprite's lower-left corner.
    ExpectNear(quads.back().position, {96, 32, 4, 18});
    ExpectNear(quads.back().uv, {0, 0, 4 / 32.f, 18 / 32.f});
}

TEST(ImageMeshTest, TiledWithBordersRepeatsOnlyThePartInsideThem) {
    const auto quads = Quads(BuildImageMesh(
        {0, 0, 100, 50},
        {.type = ImageType::Tiled, .spriteSize = {32, 32}, .borders = {8, 8, 8, 8}}));
    ExpectNear(quads.front().position, {0, 0, 8, 8});  // a corner keeps its size
    ExpectNear(quads.front().uv, {0, 0, 0.25f, 0.25f});
    // With borders the order of the pieces is not taken for granted beyond the first, so the
    // others are looked up by where they lie.
    const auto topRight = std::find_if(quads.begin(), quads.end(), [](const Quad& q) {
        return std::abs(q.position.max().x - 100) < kTolerance &&
               std::abs(q.position.max().y - 50) < kTolerance;
    });
    ASSERT_NE(topRight, quads.end());
    ExpectNear(topRight->position, {92, 42, 8, 8});
    ExpectNear(topRight->uv, {0.75f, 0.75f, 0.25f, 0.25f});
    // The last centre tile, 4×2 of a 16×16 tile, starts where the inside of the sprite does.
    const auto lastCentre = std::find_if(quads.begin(), quads.end(), [](const Quad& q) {
        // The sixth column starts at 8 + 5 × 16 = 88 and the third row at 8 + 2 × 16 = 40. The
        // inside ends at 92 and 42, which leaves 4×2 of the tile.
        return std::abs(q.position.x - 88) < kTolerance && std::abs(q.position.y - 40) < kTolerance;
    });
    ASSERT_NE(lastCentre, quads.end());
    ExpectNear(lastCentre->position, {88, 40, 4, 2});
    ExpectNear(lastCentre->uv, {0.25f, 0.25f, 4 / 32.f, 2 / 32.f});
}

// A tile of 0.001 would be repeated a million times along each side. The number of quads has to
// stay within the limit, but the whole rectangle must still be covered.
TEST(ImageMeshTest, TinyTilesOverALargeRectangleStayBounded) {
    const Mesh mesh =
        BuildImageMesh({0, 0, 1000, 1000},
                       {.type = ImageType::Tiled, .spriteSize = {1, 1}, .unitsPerPixel = 0.001f});
    EXPECT_LE(Quads(mesh).size(), kMaxImageTiles);
    // The lower bound keeps the limit from being met with far fewer and coarser tiles than it
    // allows.
    EXPECT_GT(Quads(mesh).size(), kMaxImageTiles / 2);
    EXPECT_NEAR(Area(mesh), 1e6f, 1);
}

TEST(ImageMeshTest, LinearFillShowsOnlyTheFilledPart) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect position;  // of the 200×100 rectangle at (-100, -50); uvs follow
    };
    // The amount is a share of the full side: a quarter from the right keeps 50 of 200 and so
    // starts at 100 - 50 = 50. Amounts above 1 count as 1.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.5f, {-100, -50, 100, 100}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.5f, {0, -50, 100, 100}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {50, -50, 50, 100}},
        {FillMethod::Horizontal, FillOrigin::Left, 1, {-100, -50, 200, 100}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {-100, -50, 200, 100}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {-100, -50, 200, 50}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {-100, 0, 200, 50}},
        {FillMethod::Vertical, FillOrigin::Top, 1, {-100, -50, 200, 100}},
    };
    const Rect rect = {-100, -50, 200, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.method) << " from " << int(c.origin) << " at " << c.amount);
        const Mesh mesh = BuildImageMesh(rect, {.type = ImageType::Filled,
                                                .fillMethod = c.method,
                                                .fillOrigin = c.origin,
                                                .fillAmount = c.amount});
        const auto quads = Quads(mesh);
        ASSERT_EQ(quads.size(), 1u);
        ExpectNear(quads[0].position, c.position);
        // Texture coordinates are measured against the whole rectangle, so a fill uncovers the
        // sprite instead of squeezing it into the filled part.
        ExpectUvsFollowPositions(mesh, rect);
    }
    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical}) {
        // Nothing filled has to mean no vertices at all, not a quad of zero width.
        const Mesh empty = BuildImageMesh(
            rect, {.type = ImageType::Filled, .fillMethod = method, .fillAmount = 0});
        EXPECT_TRUE(empty.vertices.empty() && empty.indices.empty());
    }
}

TEST(ImageMeshTest, RadialFillSweepsFromTheOriginInItsDirection) {
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        float areaShare;
        Vec2 quadrant;  // the sign of the side every vertex lies on, 0 for either
    };
    // Clockwise from the bottom runs to the left, so the first quarter is the lower-left one. An
    // eighth ends exactly at a corner even though the rectangle is twice as wide as high: the
    // triangle from the centre to (0, -50) and (-100, -50) has an area of 2500, an eighth of
    // 20000. All the amounts here are multiples of an eighth, where the share of the area equals
    // the amount.
    const Case cases[] = {
        {FillOrigin::Bottom, true, 0.25f, 0.25f, {-1, -1}},
        {FillOrigin::Bottom, false, 0.25f, 0.25f, {1, -1}},
        {FillOrigin::Left, true, 0.25f, 0.25f, {-1, 1}},
        {FillOrigin::Right, true, 0.25f, 0.25f, {1, -1}},
        {FillOrigin::Top, true, 0.5f, 0.5f, {1, 0}},
        {FillOrigin::Bottom, true, 0.125f, 0.125f, {-1, -1}},  // up to the corner
        {FillOrigin::Top, false, 0.75f, 0.75f, {0, 0}},
        {FillOrigin::Right, true, 1, 1, {0, 0}},
        {FillOrigin::Right, true, 0, 0, {0, 0}},
    };
    // Centred on the origin, so the sign of a coordinate tells which side of the centre a vertex
    // is on.
    const Rect rect = {-100, -50, 200, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << int(c.origin)
                                        << (c.clockwise ? " cw" : " ccw") << " at " << c.amount);
        const Mesh mesh = BuildImageMesh(rect, {.type = ImageType::Filled,
                                                .fillMethod = FillMethod::Radial360,
                                                .fillOrigin = c.origin,
                                                .fillAmount = c.amount,
                                                .fillClockwise = c.clockwise});
        EXPECT_NEAR(Area(mesh), c.areaShare * 20000, 0.1);
        ExpectUvsFollowPositions(mesh, rect);
        for (const MeshVertex& v : mesh.vertices) {
            // The product is negative only on the wrong side. A zero in `quadrant` makes it zero,
            // which accepts both sides, and vertices on the centre lines pass as well.
            EXPECT_GE(v.position.x * c.quadrant.x, -kTolerance);
            EXPECT_GE(v.position.y * c.quadrant.y, -kTolerance);
        }
    }
}

TEST(ImageMeshTest, FilledKeepsTheSpriteAspectWhenAsked) {
    const Mesh mesh = BuildImageMesh({0, 0, 200, 100}, {.type = ImageType::Filled,
                                                        .spriteSize = {10, 10},
                                                        .preserveAspect = true,
                                                        .fillAmount = 0.5f});
    const auto quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 1u);
    // The aspect is applied before the fill: the square sprite becomes 100×100 starting at x = 50,
    // and half of that is 50 wide.
    ExpectNear(quads[0].position, {50, 0, 50, 100});
    // The reference is the fitted square, not the 200×100 rectangle, so the right edge at 100
    // shows the middle of the sprite.
    ExpectUvsFollowPositions(mesh, {50, 0, 100, 100});
}

TEST(ImageMeshTest, EmptyRectangleDrawsNothing) {
    for (const ImageType type :
         {ImageType::Simple, ImageType::Sliced, ImageType::Tiled, ImageType::Filled}) {
        // A zero width is enough, although the height is 10.
        const Mesh mesh = BuildImageMesh({0, 0, 0, 10}, {.type = type, .spriteSize = {8, 8}});
        EXPECT_TRUE(mesh.vertices.empty()) << int(type);
    }
}

}  // namespace
}  // namespace platform
