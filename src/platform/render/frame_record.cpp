#include "platform/render/frame_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/render/changed_areas.h"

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

long Channel(float value) {
    return std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

// Whether two corners of a triangle of `texture` paint the same on `grid` (see ChangedArea).
bool SameOnGrid(const Vertex& a, const Vertex& b, const PixelGrid& grid, const Texture& texture) {
    if (a == b) {
        return true;
    }
    const auto across = [&](float x) { return std::lround(x * grid.scale + grid.left); };
    const auto down = [&](float y) {
        return std::lround((grid.height - y) * grid.scale + grid.top);
    };
    const auto texels = [](float uv, int size) { return std::lround(uv * std::max(1, size)); };
    return across(a.position.x) == across(b.position.x) &&
           down(a.position.y) == down(b.position.y) &&
           texels(a.uv.x, texture.width()) == texels(b.uv.x, texture.width()) &&
           texels(a.uv.y, texture.height()) == texels(b.uv.y, texture.height()) &&
           Channel(a.color.r) == Channel(b.color.r) && Channel(a.color.g) == Channel(b.color.g) &&
           Channel(a.color.b) == Channel(b.color.b) && Channel(a.color.a) == Channel(b.color.a);
}

// A batch whose quads changed in more places than kMostQuadParts marks one area around the
// whole batch, for joining many would cost more than painting between them; fewer are joined
// into at most kMostBatchAreas.
constexpr std::size_t kMostQuadParts = 16;
constexpr int kMostBatchAreas = 4;

Rect BoundsOf(std::span<const Vertex> vertices) {
    Rect bounds{vertices[0].position.x, vertices[0].position.y, 0, 0};
    for (const Vertex& vertex : vertices) {
        bounds = Around(bounds, {vertex.position.x, vertex.position.y, 0, 0});
    }
    return bounds;
}

// Whether the triangles are quads, each two triangles over four corners of its own, as images
// and sprites draw them.
bool AllQuads(std::size_t vertexCount, std::span<const int> indices) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    static constexpr int kQuadTurned[] = {0, 1, 2, 2, 3, 0};
    if (vertexCount % 4 != 0 || indices.size() != vertexCount / 4 * 6) {
        return false;
    }
    for (std::size_t quad = 0; quad < vertexCount / 4; ++quad) {
        const auto corners = indices.subspan(quad * 6, 6);
        const int first = static_cast<int>(quad * 4);
        const auto plain = [&](int index, int corner) { return index == first + corner; };
        if (!std::ranges::equal(corners, kQuad, plain) &&
            !std::ranges::equal(corners, kQuadTurned, plain)) {
            return false;
        }
    }
    return true;
}

// A quad with upright edges in one colour whose texture runs upright with it: its left corners
// show one column of the texture, its right ones another, its bottom and top one row each.
struct UprightQuad {
    float left = 0, right = 0, bottom = 0, top = 0;
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    Color color;
};

std::optional<UprightQuad> Upright(std::span<const Vertex> corners) {
    const Rect bounds = BoundsOf(corners);
    UprightQuad quad;
    quad.left = bounds.x;
    quad.right = bounds.x + bounds.width;
    quad.bottom = bounds.y;
    quad.top = bounds.y + bounds.height;
    quad.color = corners[0].color;
    if (quad.left == quad.right || quad.bottom == quad.top) {
        return std::nullopt;
    }
    int seen = 0;
    for (const Vertex& corner : corners) {
        const bool left = corner.position.x == quad.left;
        const bool bottom = corner.position.y == quad.bottom;
        if ((!left && corner.position.x != quad.right) ||
            (!bottom && corner.position.y != quad.top) || corner.color != quad.color) {
            return std::nullopt;
        }
        seen |= 1 << (left * 2 + bottom);
        (left ? quad.uLeft : quad.uRight) = corner.uv.x;
        (bottom ? quad.vBottom : quad.vTop) = corner.uv.y;
    }
    // Each corner once, and each texture coordinate the same at both corners of an edge.
    for (const Vertex& corner : corners) {
        const bool left = corner.position.x == quad.left;
        const bool bottom = corner.position.y == quad.bottom;
        if (corner.uv.x != (left ? quad.uLeft : quad.uRight) ||
            corner.uv.y != (bottom ? quad.vBottom : quad.vTop)) {
            return std::nullopt;
        }
    }
    return seen == 0b1111 ? std::optional(quad) : std::nullopt;
}

// Where a quad that only grew or shrank across can look different, when the columns of the
// texture it stretches over are alike: each of its pixels then shows the texture's colour of its
// row wherever the columns fall, but for those within a texel of its ends, where smoothing reaches
// past them, and those it came to cover or left. None for any other change.
std::optional<std::array<Rect, 2>> StretchedAcross(std::span<const Vertex> now,
                                                   std::span<const Vertex> was,
                                                   const Texture& texture, const PixelGrid& grid) {
    const std::optional<UprightQuad> a = Upright(now);
    const std::optional<UprightQuad> b = Upright(was);
    if (!a || !b || a->uLeft != b->uLeft || a->uRight != b->uRight || a->vBottom != b->vBottom ||
        a->vTop != b->vTop || a->color != b->color) {
        return std::nullopt;
    }
    const auto down = [&](float y) {
        return std::lround((grid.height - y) * grid.scale + grid.top);
    };
    const float texels = std::abs(a->uRight - a->uLeft) * static_cast<float>(texture.width());
    const float first = std::min(a->uLeft, a->uRight) * static_cast<float>(texture.width());
    if (down(a->bottom) != down(b->bottom) || down(a->top) != down(b->top) || texels <= 0 ||
        !texture.SameColumns(static_cast<int>(std::floor(first)),
                             static_cast<int>(std::ceil(first + texels)) - 1)) {
        return std::nullopt;
    }
    // A texel of the wider of the two and a pixel more, in screen units.
    const float reach = (std::max(a->right - a->left, b->right - b->left)) / texels +
                        1 / std::max(grid.scale, 1e-3f);
    if (2 * reach >= std::min(a->right - a->left, b->right - b->left)) {
        return std::nullopt;
    }
    const float bottom = std::min(a->bottom, b->bottom);
    const float height = std::max(a->top, b->top) - bottom;
    const float leftFrom = std::min(a->left, b->left);
    const float rightTo = std::max(a->right, b->right);
    const float rightFrom = std::min(a->right, b->right) - reach;
    return std::array<Rect, 2>{
        Rect{leftFrom, bottom, std::max(a->left, b->left) + reach - leftFrom, height},
        Rect{rightFrom, bottom, rightTo - rightFrom, height}};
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
    if (indices.empty() || vertices.empty()) {
        return;
    }
    if (batches_.empty() || batches_.back().texture.get() != &texture) {
        batches_.push_back(
            {texture.shared_from_this(), vertices_.size(), 0, indices_.size(), 0, {}, {}});
    }
    DrawBatch& batch = batches_.back();
    const int base = static_cast<int>(batch.vertexCount);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        indices_.push_back(base + index);
    }
    Rect bounds{vertices[0].position.x, vertices[0].position.y, 0, 0};
    for (const Vertex& vertex : vertices) {
        bounds = Around(bounds, {vertex.position.x, vertex.position.y, 0, 0});
    }
    batch.bounds = batch.vertexCount == 0 ? bounds : Around(batch.bounds, bounds);
    batch.vertexCount += vertices.size();
    batch.indexCount += indices.size();
    const Rect solid = SolidRectangle(vertices, indices);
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

FrameRecord::Difference FrameRecord::DifferenceFrom(const FrameRecord& before,
                                                    const PixelGrid& grid) const {
    Difference difference;
    const std::size_t count = batches_.size();
    const std::size_t countBefore = before.batches_.size();
    if (background_ != before.background_ || (count + 1) * (countBefore + 1) > kMostPairings) {
        return difference;
    }
    // The batches are paired by their textures in drawing order, as many as can be (the longest
    // common run, worked out from the ends): a picture that comes or goes (a star of a burst, a
    // shard) then changes only its own area, and the pictures drawn on either side of it pair
    // with themselves. A pixel that no unpaired or changed batch reaches is drawn by the same
    // batches in the same order as before, so it shows the same.
    const std::size_t stride = countBefore + 1;
    std::vector<std::uint16_t>& paired = pairings_;
    paired.assign((count + 1) * stride, 0);
    for (std::size_t i = count; i-- > 0;) {
        for (std::size_t j = countBefore; j-- > 0;) {
            paired[i * stride + j] =
                batches_[i].texture == before.batches_[j].texture
                    ? paired[(i + 1) * stride + j + 1] + 1
                    : std::max(paired[(i + 1) * stride + j], paired[i * stride + j + 1]);
        }
    }
    std::size_t i = 0, j = 0;
    while (i < count || j < countBefore) {
        if (i < count && j < countBefore && batches_[i].texture == before.batches_[j].texture) {
            const DrawBatch& now = batches_[i++];
            const DrawBatch& was = before.batches_[j++];
            const auto samePixels = [&](const Vertex& a, const Vertex& b) {
                return SameOnGrid(a, b, grid, *now.texture);
            };
            if (!std::ranges::equal(VerticesOf(now), before.VerticesOf(was), samePixels) ||
                !std::ranges::equal(IndicesOf(now), before.IndicesOf(was))) {
                AddChangedParts(now, before, was, grid, difference.areas);
            }
        } else if (j == countBefore ||
                   (i < count && paired[(i + 1) * stride + j] >= paired[i * stride + j + 1])) {
            difference.areas.push_back(batches_[i++].bounds);
        } else {
            difference.areas.push_back(before.batches_[j++].bounds);
        }
    }
    difference.batchByBatch = true;
    return difference;
}

void FrameRecord::AddChangedParts(const DrawBatch& now, const FrameRecord& before,
                                  const DrawBatch& was, const PixelGrid& grid,
                                  std::vector<Rect>& areas) const {
    const Rect whole = Around(now.bounds, was.bounds);
    const std::span<const Vertex> vertices = VerticesOf(now);
    const std::span<const Vertex> verticesBefore = before.VerticesOf(was);
    if (vertices.size() != verticesBefore.size() ||
        !std::ranges::equal(IndicesOf(now), before.IndicesOf(was)) ||
        !AllQuads(vertices.size(), IndicesOf(now))) {
        areas.push_back(whole);
        return;
    }
    // Quads draw in the same order as before, so a pixel that no changed quad reaches, as it was
    // or as it is, shows the same.
    std::vector<Rect> parts;
    for (std::size_t corner = 0; corner < vertices.size(); corner += 4) {
        const auto quad = vertices.subspan(corner, 4);
        const auto quadBefore = verticesBefore.subspan(corner, 4);
        const auto samePixels = [&](const Vertex& a, const Vertex& b) {
            return SameOnGrid(a, b, grid, *now.texture);
        };
        if (std::ranges::equal(quad, quadBefore, samePixels)) {
            continue;
        }
        if (const auto ends = StretchedAcross(quad, quadBefore, *now.texture, grid)) {
            parts.insert(parts.end(), ends->begin(), ends->end());
        } else {
            parts.push_back(Around(BoundsOf(quad), BoundsOf(quadBefore)));
        }
        if (parts.size() > kMostQuadParts) {
            areas.push_back(whole);
            return;
        }
    }
    parts = JoinedAreas(std::move(parts), kMostBatchAreas, 0);
    areas.insert(areas.end(), parts.begin(), parts.end());
}

std::optional<Rect> FrameRecord::ChangedArea(const FrameRecord& before,
                                             const PixelGrid& grid) const {
    const Difference difference = DifferenceFrom(before, grid);
    if (!difference.batchByBatch) {
        return std::nullopt;
    }
    if (difference.areas.empty()) {
        return Rect{};
    }
    Rect around = difference.areas.front();
    for (const Rect& area : difference.areas) {
        around = Around(around, area);
    }
    return around;
}

std::optional<std::vector<Rect>> FrameRecord::ChangedAreas(const FrameRecord& before,
                                                           const PixelGrid& grid) const {
    Difference difference = DifferenceFrom(before, grid);
    if (!difference.batchByBatch) {
        return std::nullopt;
    }
    return std::move(difference.areas);
}

bool FrameRecord::SamePixels(const FrameRecord& before, const PixelGrid& grid) const {
    const Difference difference = DifferenceFrom(before, grid);
    return difference.batchByBatch && difference.areas.empty();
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
