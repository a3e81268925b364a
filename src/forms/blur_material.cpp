/*
 * Draws a blurred copy of the frame behind an image and then the image itself over it. Draw works
 * out the screen rectangle that the vertices cover, decides whether the last copy still fits,
 * makes a new one if not, and remembers what it was made for. The copy is reached through a weak
 * pointer, so it is also made anew once nothing holds it any more.
 */
#include "forms/blur_material.h"

#include <algorithm>
#include <cmath>

#include "platform/render/frame_copy.h"
#include "platform/render/renderer.h"
#include "platform/scene/time.h"

namespace trio {
namespace {

// The whole pixels that the triangles touch.
platform::Rect Bounds(std::span<const platform::Vertex> vertices) {
    // Needs at least one vertex, which Draw makes sure of by returning early on none.
    float left = vertices.front().position.x, right = left;
    float bottom = vertices.front().position.y, top = bottom;
    for (const platform::Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
        top = std::max(top, vertex.position.y);
    }
    // Rounding outwards keeps partly covered pixels: edges at 10.3 and 20.2 give x 10 and width
    // 11.
    left = std::floor(left);
    bottom = std::floor(bottom);
    return {left, bottom, std::ceil(right) - left, std::ceil(top) - bottom};
}

}  // namespace

BlurMaterial::BlurMaterial(std::string name, int radius, int downscale)
    : Material(std::move(name)), radius_(radius), downscale_(downscale) {}

void BlurMaterial::Draw(platform::Renderer& renderer, platform::Texture& texture,
                        std::span<const platform::Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) {
        return;
    }
    const platform::Rect wanted = Bounds(vertices);
    // Clipped to the screen: x -5 with width 20 becomes x 0 with width 15. A rectangle wholly
    // outside comes out with a width or height of zero or less, and no copy is made for it.
    const platform::Rect region{
        std::max(wanted.x, 0.0f), std::max(wanted.y, 0.0f),
        std::min(wanted.x + wanted.width, static_cast<float>(renderer.width())) -
            std::max(wanted.x, 0.0f),
        std::min(wanted.y + wanted.height, static_cast<float>(renderer.height())) -
            std::max(wanted.y, 0.0f)};
    const std::uint64_t frame = platform::Time::frameCount();
    std::shared_ptr<platform::Texture> copy = copy_.lock();
    // An image last drawn in frame 10 keeps its copy in frame 11, but in frame 12 a frame was
    // skipped and the copy is stale. A second draw within the same frame keeps it too.
    const bool stale = !copy || region != copiedRegion_ || renderer.width() != copiedScreenWidth_ ||
                       renderer.height() != copiedScreenHeight_ ||
                       platform::Renderer::LiveGeneration() != copiedRenderer_ ||
                       frame > lastDrawnFrame_ + 1;
    // Set only after the test above, which needs the frame of the previous draw.
    lastDrawnFrame_ = frame;
    if (stale && region.width > 0 && region.height > 0) {
        copy = platform::BlurredFrameCopy(renderer, region, radius_, downscale_);
        copy_ = copy;
        copiedRegion_ = region;
        copiedScreenWidth_ = renderer.width();
        copiedScreenHeight_ = renderer.height();
        copiedRenderer_ = platform::Renderer::LiveGeneration();
        ++copiesMade_;
    }
    // The regions differ when this one is empty and an older copy is still alive; that copy must
    // not be drawn here.
    if (copy && region == copiedRegion_) {
        // Texture rows run from the top, the screen's y up.
        const platform::Vertex quad[] = {
            {region.min(), {0, 1}, platform::Color::White()},
            {{region.x + region.width, region.y}, {1, 1}, platform::Color::White()},
            {region.max(), {1, 0}, platform::Color::White()},
            {{region.x, region.y + region.height}, {0, 0}, platform::Color::White()},
        };
        static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
        renderer.Draw(*copy, quad, kQuad);
    }
    renderer.Draw(texture, vertices, indices);
}

}  // namespace trio
