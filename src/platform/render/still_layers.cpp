#include "platform/render/still_layers.h"

#include <algorithm>

#include "platform/render/changed_areas.h"

namespace platform {
namespace {

// The same texture, triangles and colours, to the bit: it paints the same pixels.
bool SameBatch(const FrameRecord& a, const DrawBatch& x, const FrameRecord& b, const DrawBatch& y) {
    return x.texture == y.texture && std::ranges::equal(a.VerticesOf(x), b.VerticesOf(y)) &&
           std::ranges::equal(a.IndicesOf(x), b.IndicesOf(y));
}

// How many batches `now` starts with that stand still since `before`: their textures are drawn
// in the same order, and those that changed (a countdown bar shrinking) changed each in less
// than a share of the screen, so that painting them again is cheap.
std::size_t LeadingStillBatches(const FrameRecord& now, const FrameRecord& before,
                                float mostChanged) {
    const auto& batches = now.batches();
    const auto& batchesBefore = before.batches();
    std::size_t still = 0;
    for (; still < batches.size() && still < batchesBefore.size(); ++still) {
        const DrawBatch& is = batches[still];
        const DrawBatch& was = batchesBefore[still];
        if (is.texture != was.texture) {
            break;
        }
        const Rect area = Around(is.bounds, was.bounds);
        if (!SameBatch(now, is, before, was) && area.width * area.height > mostChanged) {
            break;
        }
    }
    return still;
}

}  // namespace

StillLayers::Repaint StillLayers::Follow(const FrameRecord& now, const FrameRecord& before,
                                         float screenArea) {
    restFrames_ = 0;
    const auto& batches = now.batches();
    bool kept = count_ > 0 && count_ < batches.size() && now.background() == held_.background();
    Repaint repaint;
    float changedArea = 0;
    for (std::size_t i = 0; kept && i < count_; ++i) {
        const DrawBatch& is = batches[i];
        const DrawBatch& was = held_.batches()[i];
        kept = is.texture == was.texture;
        if (kept && !SameBatch(now, is, held_, was)) {
            const Rect area = Around(is.bounds, was.bounds);
            repaint.areas.push_back(area);
            changedArea += area.width * area.height;
        }
    }
    const float mostChanged = kMostChangedShare * screenArea;
    // Layers that moved when these were painted may have come to rest since.
    const bool grown = kept && ++framesKept_ >= kFramesBeforeGrowing &&
                       LeadingStillBatches(now, before, mostChanged) > count_;
    if (!kept || grown || changedArea > kMostRepaintedShare * screenArea) {
        framesKept_ = 0;
        count_ = LeadingStillBatches(now, before, mostChanged);
        if (count_ < kFewestKept || count_ >= batches.size()) {
            Forget();
            return {};
        }
        repaint = {.whole = true, .areas = {}};
    }
    held_ = now;
    return repaint;
}

void StillLayers::Forget() {
    count_ = 0;
    // The textures of the frame held go with it.
    held_.Begin(Color::Black());
}

bool StillLayers::Rest() {
    return ++restFrames_ >= kRestFrames;
}

}  // namespace platform
