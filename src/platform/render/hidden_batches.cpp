/*
 * Finds which batches of a frame lie buried under later opaque ones, measured in whole pixels. The
 * constructor walks the batches from last to first and stores a cover for each that qualifies;
 * both queries depend on that order to stop early. Covers round inwards and PixelsAround rounds
 * outwards, so a rounding error leaves a batch painted rather than wrongly skipped.
 */
#include "platform/render/hidden_batches.h"

#include <cmath>

namespace platform {
namespace {

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels of `grid` that `solid` (screen pixels, y up) holds, centres and all: a pixel
// is painted by the triangles its centre lies in, and each of these has its centre half a pixel
// or more inside.
SDL_Rect PixelsWithin(const Rect& solid, const PixelGrid& grid) {
    const float left = solid.x * grid.scale + grid.left;
    const float right = (solid.x + solid.width) * grid.scale + grid.left;
    const float top = (grid.height - solid.y - solid.height) * grid.scale + grid.top;
    const float bottom = (grid.height - solid.y) * grid.scale + grid.top;
    // Edges at 10.3 and 20.7 give x 11 and width 9. A rectangle thinner than a pixel can come out
    // zero or negative, which the constructor drops.
    const int x = static_cast<int>(std::ceil(left));
    const int y = static_cast<int>(std::ceil(top));
    return {x, y, static_cast<int>(std::floor(right)) - x,
            static_cast<int>(std::floor(bottom)) - y};
}

}  // namespace

SDL_Rect PixelsAround(const Rect& bounds, const PixelGrid& grid) {
    const float left = grid.left + bounds.x * grid.scale;
    const float top = grid.top + (grid.height - bounds.y - bounds.height) * grid.scale;
    // The 3 makes up for the margin pixel on each side and the fraction floor takes off the start:
    // left 10.6 and width 5 give pixels 9 up to 17, around a true end of 15.6.
    return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
            static_cast<int>(std::ceil(bounds.width * grid.scale)) + 3,
            static_cast<int>(std::ceil(bounds.height * grid.scale)) + 3};
}

HiddenBatches::HiddenBatches(const FrameRecord& frame, const PixelGrid& grid,
                             const std::function<bool(const DrawBatch&)>& drawn) {
    const auto& batches = frame.batches();
    for (std::size_t i = batches.size(); i-- > 0;) {
        const DrawBatch& batch = batches[i];
        if (batch.solid.width <= 0 || batch.solid.height <= 0 || !batch.texture->opaque() ||
            !drawn(batch)) {
            continue;
        }
        const SDL_Rect pixels = PixelsWithin(batch.solid, grid);
        if (pixels.w > 0 && pixels.h > 0) {
            covers_.push_back({i, pixels});
        }
    }
}

std::size_t HiddenBatches::FirstShownIn(const SDL_Rect& area) const {
    for (const Cover& cover : covers_) {
        // One cover must hold the whole area; two that only cover it together do not count.
        if (Holds(cover.pixels, area)) {
            return cover.index;
        }
    }
    return 0;
}

bool HiddenBatches::Hidden(std::size_t index, const SDL_Rect& reach) const {
    for (const Cover& cover : covers_) {
        // Covers run from the highest index down, so from here on none is drawn later than this
        // batch, and a batch never hides itself.
        if (cover.index <= index) {
            return false;
        }
        if (Holds(cover.pixels, reach)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
