#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/frame_record.h"

namespace platform {

// Which layers of a busy frame stand still under its moving parts, and what of them must be
// painted again. A frame whose stars fly over a board pays, wherever they fly, for every layer
// under them: the background, the board, its emoji. The batches that a frame starts with and
// that painted alike in the frame before are instead kept painted in a texture of the window's
// own, so that a busy frame copies that once and paints only the batches above it. This keeps the
// account; the renderer holds the texture (a window's worth of pixels, 8.4 MiB at 1080 × 1920),
// and lets it go once frames have not been busy for a while.
class StillLayers {
  public:
    // What the texture needs to hold the still layers of the frame followed.
    struct Repaint {
        bool whole = false;
        // Screen pixels where a still batch changed; the texture is painted again inside them.
        std::vector<Rect> areas;
    };

    // Follows the busy frame `now`, shown after `before`, on a screen of `screenArea` pixels.
    // The layers kept go on while `now` starts with their textures in their order and changed
    // in them no more than a share of the screen, and until more of them stand still; otherwise
    // they are the batches that start `now` and stand still since `before` (a few small changes
    // aside), painted whole, when there are enough of them to be worth a copy of the window.
    Repaint Follow(const FrameRecord& now, const FrameRecord& before, float screenArea);
    // How many batches, from the frame's first, the texture holds (0: none).
    std::size_t count() const { return count_; }
    // The texture no longer holds them (it went, or a picture was left out of it).
    void Forget();
    // A frame that was not busy has ended; true once enough have in a row that the texture
    // should go.
    bool Rest();

    // Frames in a row that are not busy before the texture goes: half a second at 60 a second,
    // so that a lull between two bursts keeps it.
    static constexpr int kRestFrames = 30;

  private:
    // The least number of batches worth the copy of the window that stands in for them.
    static constexpr std::size_t kFewestKept = 2;
    // A batch that changes in more than this share of the screen moves: it ends the still layers.
    static constexpr float kMostChangedShare = 1.0f / 16;
    // Frames the layers kept serve before more of those above them, come to rest, may join them.
    static constexpr int kFramesBeforeGrowing = 10;
    // Still layers that change in more than this share of the screen are painted again whole.
    static constexpr float kMostRepaintedShare = 0.5f;

    // The frame whose batches the texture was painted with (only the first `count_` count).
    FrameRecord held_;
    std::size_t count_ = 0;
    int restFrames_ = 0;
    int framesKept_ = 0;
};

}  // namespace platform
