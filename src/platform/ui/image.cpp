#include "platform/ui/image.h"

#include <vector>

#include "platform/render/renderer.h"

namespace platform {

void Image::Draw(Renderer& renderer) {
    const Rect rect = rectTransform().rect();
    if (!sprite || !sprite->texture) {
        constexpr Vec2 kWhitePixel{0.5f, 0.5f};
        const LocalVertex corners[] = {
            {rect.min(), kWhitePixel},
            {{rect.x + rect.width, rect.y}, kWhitePixel},
            {rect.max(), kWhitePixel},
            {{rect.x, rect.y + rect.height}, kWhitePixel},
        };
        static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
        DrawLocal(renderer, *Texture::White(), corners, kQuad, material.get());
        return;
    }
    ImageShape shape;
    shape.type = type;
    shape.spriteSize = sprite->rect.size();
    shape.borders = sprite->border;
    shape.unitsPerPixel = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    shape.preserveAspect = preserveAspect;
    shape.fillCenter = fillCenter;
    shape.fillMethod = fillMethod;
    shape.fillOrigin = fillOrigin;
    shape.fillAmount = fillAmount;
    shape.fillClockwise = fillClockwise;
    const Mesh mesh = BuildImageMesh(rect, shape);

    // Mesh coordinates run across the sprite from its lower-left corner; the texture's run down
    // from its top.
    Texture& texture = *sprite->texture;
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    std::vector<LocalVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        vertices.push_back({vertex.position,
                            {(sprite->rect.x + vertex.uv.x * sprite->rect.width) / width,
                             1 - (sprite->rect.y + vertex.uv.y * sprite->rect.height) / height}});
    }
    DrawLocal(renderer, texture, vertices, mesh.indices, material.get());
}

}  // namespace platform
