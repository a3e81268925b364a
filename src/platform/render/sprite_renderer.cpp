/*
 * Turns a sprite into a textured quad: the corners are laid out around the pivot in world units,
 * carried to the screen by the object's transform, and handed to the renderer as two triangles.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/renderer.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/transform.h"

namespace platform {

std::optional<SortKey> SpriteRenderer::OwnSortKey() const {
    return SortKey{SortingLayers::Index(sortingLayerName), sortingOrder};
}

void SpriteRenderer::Draw(Renderer& renderer) {
    if (!sprite || !sprite->texture) {
        return;
    }
    Texture& texture = *sprite->texture;
    const Vec2 size = sprite->WorldSize();
    // Puts the pivot at the local origin: a 2 × 1 sprite with pivot (0.5, 0.5) starts at (-1,
    // -0.5).
    const Vec2 lowerLeft = -Scale(sprite->pivot, size);
    const Affine toScreen = transform().LocalToWorld();

    // Texture coordinates run down from the top of the texture.
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    float u0 = sprite->rect.x / width;
    float u1 = (sprite->rect.x + sprite->rect.width) / width;
    // A rectangle 64 high at the bottom of a 256-high texture gets v0 = 0.75 and v1 = 1.
    float v0 = 1 - (sprite->rect.y + sprite->rect.height) / height;
    float v1 = 1 - sprite->rect.y / height;
    // Flips swap texture coordinates, not corners, so the picture mirrors inside the same
    // rectangle even when the pivot is off-centre.
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    const Vertex corners[] = {
        {toScreen.Apply(lowerLeft), {u0, v1}, color},
        {toScreen.Apply({lowerLeft.x + size.x, lowerLeft.y}), {u1, v1}, color},
        {toScreen.Apply(lowerLeft + size), {u1, v0}, color},
        {toScreen.Apply({lowerLeft.x, lowerLeft.y + size.y}), {u0, v0}, color},
    };
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    renderer.Draw(texture, corners, kQuad);
}

}  // namespace platform
