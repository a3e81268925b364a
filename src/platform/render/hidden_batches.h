#pragma once

#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/render/frame_record.h"

namespace platform {

// The pixels of `grid` that triangles inside `bounds` (screen pixels) can touch, with one more on
// each side for the smoothing of edges.
SDL_Rect PixelsAround(const Rect& bounds, const PixelGrid& grid);

// Where the batches of opaque pictures in a frame leave nothing beneath them to see, so that
// painting can pass over what they hide. A batch counts when its texture is opaque and `drawn`
// says it will be painted (a picture still decoding is left out, and hides nothing). Its solid
// rectangle covers the window pixels whose centres lie inside it on `grid`: those pixels show
// only it and what is drawn after it, whatever came before.
class HiddenBatches {
  public:
    HiddenBatches(const FrameRecord& frame, const PixelGrid& grid,
                  const std::function<bool(const DrawBatch&)>& drawn);

    // The last batch whose pixels hold all of `area` (window pixels), or 0 when none does:
    // nothing before it, the background included, shows there.
    std::size_t FirstShownIn(const SDL_Rect& area) const;
    // Whether the batch at `index` cannot show within `reach` (window pixels, the part of the
    // target it may touch): a later batch holds all of it.
    bool Hidden(std::size_t index, const SDL_Rect& reach) const;

  private:
    struct Cover {
        std::size_t index;
        SDL_Rect pixels;
    };
    // Latest first.
    std::vector<Cover> covers_;
};

}  // namespace platform
