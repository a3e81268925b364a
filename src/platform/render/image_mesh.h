#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/vector.h"

namespace platform {

// A corner of a mesh triangle: where it sits in the image's rectangle and which point of the
// sprite it shows, 0..1 across the sprite's rectangle with (0, 0) its lower-left corner.
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
};

// Triangles, three indices each; ints because that is what the renderer's geometry call takes.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start from Left or Right, vertical ones from Bottom or Top (another origin
// counts as Left or Bottom); a radial fill starts from the middle of the named edge.
enum class FillOrigin { Bottom, Right, Top, Left };

// How an image covers its rectangle with its sprite.
struct ImageShape {
    ImageType type = ImageType::Simple;
    Vec2 spriteSize{};  // pixels
    // The strips, in sprite pixels, that a sliced or tiled image keeps at their size.
    Border borders{};
    // Rectangle units per sprite pixel, for borders and tiles.
    float unitsPerPixel = 1;
    // Simple and filled: the sprite keeps its aspect, centred in the rectangle.
    bool preserveAspect = false;
    // Sliced and tiled: whether the part inside the borders is drawn.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;

    friend bool operator==(const ImageShape&, const ImageShape&) = default;
};

// A tiled image makes at most this many tiles inside its borders (and at most twice as many along
// them); smaller tiles over a larger rectangle grow until they fit.
inline constexpr std::size_t kMaxImageTiles = 4096;

// The triangles that draw an image over `rect` (the image's rectangle in its own units). Sliced:
// corners keep their size, edges stretch along them, the centre both ways; borders wider than the
// rectangle shrink in proportion. Tiled: the sprite repeats from the lower-left corner, cut at
// the top and right; with borders, the centre and the edges along their length repeat while the
// corners stay.
Mesh BuildImageMesh(const Rect& rect, const ImageShape& shape);

}  // namespace platform
