#include "platform/render/frame_record.h"

#include <algorithm>

namespace platform {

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
    if (batches_.empty() || batches_.back().texture.get() != &texture) {
        batches_.push_back({texture.shared_from_this(), vertices_.size(), 0, indices_.size(), 0});
    }
    DrawBatch& batch = batches_.back();
    const int base = static_cast<int>(batch.vertexCount);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        indices_.push_back(base + index);
    }
    batch.vertexCount += vertices.size();
    batch.indexCount += indices.size();
}

bool operator==(const FrameRecord& a, const FrameRecord& b) {
    auto sameBatch = [](const DrawBatch& x, const DrawBatch& y) {
        return x.texture == y.texture && x.vertexCount == y.vertexCount &&
               x.indexCount == y.indexCount;
    };
    return a.background_ == b.background_ &&
           std::ranges::equal(a.batches_, b.batches_, sameBatch) && a.vertices_ == b.vertices_ &&
           a.indices_ == b.indices_;
}

}  // namespace platform
