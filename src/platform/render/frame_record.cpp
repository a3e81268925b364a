/*
 * Records a frame's triangles as batches over shared vertex and index arrays, so that frames can
 * be compared and hidden batches skipped before anything is painted. Begin empties the record and
 * Add appends, merging consecutive draws that use the same texture. Add also notes each batch's
 * largest solid rectangle, which FirstVisibleBatch uses to find where painting can start.
 * ChangedArea and the equality operator compare two records.
 */
#include "platform/render/frame_record.h"

#include <algorithm>

namespace platform {

namespace {

// The rectangle of a quad drawn as two triangles split along its diagonal from corner 0 to
// corner 2, with upright edges, in full colour alpha, showing no more than its texture; empty for
// any other triangles.
Rect SolidRectangle(std::span<const Vertex> vertices, std::span<const int> indices) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    static constexpr int kQuadTurned[] = {0, 1, 2, 2, 3, 0};
    // Only these two index orders are recognised; the same quad with its indices listed otherwise
    // counts as not solid, which costs some painting but hides nothing.
    if (vertices.size() != 4 ||
        !(std::ranges::equal(indices, kQuad) || std::ranges::equal(indices, kQuadTurned))) {
        return {};
    }
    float left = vertices[0].position.x, right = left;
    float bottom = vertices[0].position.y, top = bottom;
    for (const Vertex& vertex : vertices) {
        const bool inTexture =
            vertex.uv.x >= 0 && vertex.uv.x <= 1 && vertex.uv.y >= 0 && vertex.uv.y <= 1;
        // One corner that is not fully opaque rejects the quad, since its alpha would blend into
        // the inside.
        if (vertex.color.a < 1 || !inTexture) {
            return {};
        }
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
        top = std::max(top, vertex.position.y);
    }
    // The bounds alone would also accept a rotated quad, whose corners touch the bounds without
    // filling them; every vertex must sit on a corner of the bounds.
    for (const Vertex& vertex : vertices) {
        const bool onCorner = (vertex.position.x == left || vertex.position.x == right) &&
                              (vertex.position.y == bottom || vertex.position.y == top);
        if (!onCorner) {
            return {};
        }
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

void FrameRecord::Begin(Color background) {
    background_ = background;
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

void FrameRecord::Add(Texture& texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) {
    if (indices.empty()) {
        return;
    }
    // Only the last batch can be extended: joining an earlier one would move this draw beneath
    // those in between. A new batch records the current array sizes as its start, so it has to be
    // made before the vertices are appended.
    if (batches_.empty() || batches_.back().texture.get() != &texture) {
        batches_.push_back(
            {texture.shared_from_this(), vertices_.size(), 0, indices_.size(), 0, {}});
    }
    DrawBatch& batch = batches_.back();
    // Indices count from the batch's first vertex, so a second quad in a batch has 0, 1, 2 stored
    // as 4, 5, 6. The base is read before the vertex count grows.
    const int base = static_cast<int>(batch.vertexCount);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        indices_.push_back(base + index);
    }
    batch.vertexCount += vertices.size();
    batch.indexCount += indices.size();
    const Rect solid = SolidRectangle(vertices, indices);
    // Keeps the larger rectangle rather than joining them, so two halves that together fill the
    // screen do not count as covering it.
    if (solid.width * solid.height > batch.solid.width * batch.solid.height) {
        batch.solid = solid;
    }
}

std::size_t FrameRecord::FirstVisibleBatch(int width, int height) const {
    // Searches from the topmost batch down, so the first match hides the most. The texture must be
    // opaque too, because solid vertices say nothing about its pixels. Without a match, painting
    // starts at batch 0.
    for (std::size_t i = batches_.size(); i-- > 0;) {
        const Rect& solid = batches_[i].solid;
        const bool coversScreen = solid.x <= 0 && solid.y <= 0 && solid.x + solid.width >= width &&
                                  solid.y + solid.height >= height;
        if (coversScreen && batches_[i].texture->opaque()) {
            return i;
        }
    }
    return 0;
}

// Nullopt means the records differ too much to compare batch by batch, while an empty rectangle
// means nothing changed. The area is the bounds of every differing batch, whole batches at a time.
std::optional<Rect> FrameRecord::ChangedArea(const FrameRecord& before) const {
    if (background_ != before.background_ || batches_.size() != before.batches_.size()) {
        return std::nullopt;
    }
    float left = 0, right = 0, bottom = 0, top = 0;
    bool changed = false;
    auto take = [&](std::span<const Vertex> vertices) {
        for (const Vertex& vertex : vertices) {
            // The first vertex sets the bounds; starting from the zeros would stretch the area to
            // the origin.
            if (!changed) {
                left = right = vertex.position.x;
                bottom = top = vertex.position.y;
                changed = true;
            }
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            bottom = std::min(bottom, vertex.position.y);
            top = std::max(top, vertex.position.y);
        }
    };
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const DrawBatch& now = batches_[i];
        const DrawBatch& was = before.batches_[i];
        if (now.texture != was.texture || now.vertexCount != was.vertexCount ||
            now.indexCount != was.indexCount) {
            return std::nullopt;
        }
        if (!std::ranges::equal(VerticesOf(now), before.VerticesOf(was)) ||
            !std::ranges::equal(IndicesOf(now), before.IndicesOf(was))) {
            // Both places count, the new one to be painted and the old one to be uncovered: a quad
            // moved from x 10 to 20 over to 15 to 25 gives 10 to 25.
            take(VerticesOf(now));
            take(before.VerticesOf(was));
        }
    }
    return changed ? Rect{left, bottom, right - left, top - bottom} : Rect{};
}

bool operator==(const FrameRecord& a, const FrameRecord& b) {
    // Batch starts and solid rectangles are left out because they follow from the counts, vertices
    // and indices compared here.
    auto sameBatch = [](const DrawBatch& x, const DrawBatch& y) {
        return x.texture == y.texture && x.vertexCount == y.vertexCount &&
               x.indexCount == y.indexCount;
    };
    return a.background_ == b.background_ &&
           std::ranges::equal(a.batches_, b.batches_, sameBatch) && a.vertices_ == b.vertices_ &&
           a.indices_ == b.indices_;
}

}  // namespace platform
