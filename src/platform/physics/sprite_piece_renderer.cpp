/*
 * Turns one cut-out triangle of a sprite into three tinted vertices and hands them to the
 * renderer, sorted by its own layer and order rather than by any enclosing group.
 */
#include "platform/physics/sprite_piece_renderer.h"

#include "platform/render/renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/transform.h"

namespace platform {

std::optional<SortKey> SpritePieceRenderer::OwnSortKey() const {
    return SortKey{SortingLayers::Index(sortingLayerName), sortingOrder};
}

void SpritePieceRenderer::Draw(Renderer& renderer) {
    if (!sprite || !sprite->texture) {
        return;
    }
    Texture& texture = *sprite->texture;
    const Affine toScreen = transform().LocalToWorld();
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    const Rect& rect = sprite->rect;
    Vertex vertices[3];
    for (int i = 0; i < 3; ++i) {
        // With a rect 64 wide at x 32 in a texture 128 wide, point.x 0.5 gives (32 + 32) / 128 =
        // 0.5. Only the position goes through the transform, so the picture stays fixed to the
        // piece.
        const Vec2 point = corners[i].spritePoint;
        // Texture coordinates run down from the top of the texture.
        const Vec2 uv{(rect.x + point.x * rect.width) / width,
                      1 - (rect.y + point.y * rect.height) / height};
        vertices[i] = {toScreen.Apply(corners[i].position), uv, color};
    }
    static constexpr int kTriangle[] = {0, 1, 2};
    renderer.Draw(texture, vertices, kTriangle);
}

}  // namespace platform
