#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/texture.h"
#include "platform/render/vertex.h"

namespace platform {

// Triangles of one texture, drawn with one call: a range of the record's vertices and indices.
struct DrawBatch {
    // Held, so that a recorded frame can be drawn again after its drawings let go of it, and so
    // that a texture in the record is never mistaken for a newer one at the same address.
    std::shared_ptr<Texture> texture;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    // The largest upright rectangle (screen pixels) that one of its quads fills with the whole
    // of its texture at full opacity: where the texture is opaque, nothing under it shows.
    Rect solid;
    // The upright rectangle around its triangles.
    Rect bounds;
};

// Where the screen's points (pixels, y up) fall on the pixels painted: x · scale + left across
// and (height − y) · scale + top down. The identity, but for y, by default.
struct PixelGrid {
    float scale = 1;
    float left = 0;
    float top = 0;
    float height = 0;
};

// A frame as it was asked for: its background and its batches of triangles in drawing order.
// Recording costs a copy of the vertices; in return a frame equal to the one on screen is not
// drawn again, and a frame can be drawn later, at any size, for a screenshot or a read-back.
class FrameRecord {
  public:
    void Begin(Color background);
    // Consecutive triangles of one texture join one batch; indices are kept relative to the
    // batch's first vertex.
    void Add(Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices);

    Color background() const { return background_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::span<const Vertex> VerticesOf(const DrawBatch& batch) const {
        return std::span(vertices_).subspan(batch.firstVertex, batch.vertexCount);
    }
    std::span<const int> IndicesOf(const DrawBatch& batch) const {
        return std::span(indices_).subspan(batch.firstIndex, batch.indexCount);
    }

    // The first batch that can show: none before it shows through a later batch whose solid
    // rectangle covers the whole screen (`width` × `height`) with an opaque texture.
    std::size_t FirstVisibleBatch(int width, int height) const;

    // Where on the screen this frame can look different from `before` painted on `grid`: the
    // rectangle around the quads (or batches of other triangles) whose corners or colours
    // changed, as they were and as they are, near the ends of a quad that only stretched over
    // texture columns all alike, and around the batches that came or went (empty when none did);
    // none when the frames differ in their background or have too many batches to pair. A corner
    // counts as moved once it lands on another pixel (it crossed a pixel's centre, where edges are
    // decided) or shows another texel, a colour once it changes in its 8 bits: what is drawn cannot
    // differ otherwise but for the smoothing of a picture moved by less than a pixel, which no eye
    // tells.
    std::optional<Rect> ChangedArea(const FrameRecord& before, const PixelGrid& grid = {}) const;
    // The same, a rectangle for each quad, stretched end or batch that changed (none when none
    // did).
    std::optional<std::vector<Rect>> ChangedAreas(const FrameRecord& before,
                                                  const PixelGrid& grid = {}) const;
    // Whether painted on `grid` this frame shows the same pixels as `before`, as above.
    bool SamePixels(const FrameRecord& before, const PixelGrid& grid) const;

    // The same background, textures, triangles and colours, so the same pixels.
    friend bool operator==(const FrameRecord& a, const FrameRecord& b);

  private:
    // How this frame differs from `before` on `grid`: whether batch by batch at all, and the
    // rectangle around each batch that does, as it was and as it is.
    struct Difference {
        bool batchByBatch = false;
        std::vector<Rect> areas;
    };
    Difference DifferenceFrom(const FrameRecord& before, const PixelGrid& grid) const;
    // Adds to `areas` where the batch `now`, paired with `was` of `before`, changed: around each
    // quad that changed, or, when the batches are not the same quads, around both batches.
    void AddChangedParts(const DrawBatch& now, const FrameRecord& before, const DrawBatch& was,
                         const PixelGrid& grid, std::vector<Rect>& areas) const;

    // Frames whose batches, multiplied, outnumber this are not paired batch by batch.
    static constexpr std::size_t kMostPairings = 1 << 20;

    Color background_ = Color::Black();
    std::vector<DrawBatch> batches_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    // The lengths of the longest common runs of textures while pairing batches, kept from frame
    // to frame so that pairing allocates nothing.
    mutable std::vector<std::uint16_t> pairings_;
};

}  // namespace platform
