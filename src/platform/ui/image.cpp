/*
 * Builds an image's triangles from its sprite and shape settings and hands them to DrawLocal at
 * every draw. The inputs are gathered afresh each time and compared with those of the last build,
 * so the public fields can be set freely without telling the image.
 */
#include "platform/ui/image.h"

#include "platform/render/renderer.h"

namespace platform {

void Image::Draw(Renderer& renderer) {
    const MeshInputs inputs = CurrentMeshInputs();
    // An empty built_ differs from any inputs, so the first draw always builds.
    if (built_ != inputs) {
        BuildMesh(inputs);
    }
    // The textured flag is set only when both the sprite and its texture exist, which is what
    // allows the dereference here.
    Texture& texture = inputs.textured ? *sprite->texture : *Texture::White();
    DrawLocal(renderer, texture, vertices_, indices_, material.get());
}

Image::MeshInputs Image::CurrentMeshInputs() const {
    MeshInputs inputs;
    inputs.rect = rectTransform().rect();
    // Without a texture the other inputs keep their defaults, so changing the fill or border
    // settings then causes no rebuild.
    if (!sprite || !sprite->texture) {
        return inputs;
    }
    inputs.textured = true;
    inputs.spriteRect = sprite->rect;
    inputs.textureWidth = sprite->texture->width();
    inputs.textureHeight = sprite->texture->height();
    // A multiplier of 2 gives half a unit per sprite pixel; zero or a negative one falls back to 1
    // instead of dividing by it.
    inputs.shape = {
        .type = type,
        .spriteSize = sprite->rect.size(),
        .borders = sprite->border,
        .unitsPerPixel = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1,
        .preserveAspect = preserveAspect,
        .fillCenter = fillCenter,
        .fillMethod = fillMethod,
        .fillOrigin = fillOrigin,
        .fillAmount = fillAmount,
        .fillClockwise = fillClockwise,
    };
    return inputs;
}

void Image::BuildMesh(const MeshInputs& inputs) {
    vertices_.clear();
    indices_.clear();
    const Rect& rect = inputs.rect;
    if (!inputs.textured) {
        constexpr Vec2 kWhitePixel{0.5f, 0.5f};
        vertices_ = {
            {rect.min(), kWhitePixel},
            {{rect.x + rect.width, rect.y}, kWhitePixel},
            {rect.max(), kWhitePixel},
            {{rect.x, rect.y + rect.height}, kWhitePixel},
        };
        indices_ = {0, 1, 2, 0, 2, 3};
    } else {
        Mesh mesh = BuildImageMesh(rect, inputs.shape);
        // Mesh coordinates run across the sprite from its lower-left corner; the texture's run
        // down from its top.
        const Rect& part = inputs.spriteRect;
        const float width = static_cast<float>(inputs.textureWidth);
        const float height = static_cast<float>(inputs.textureHeight);
        vertices_.reserve(mesh.vertices.size());
        for (const MeshVertex& vertex : mesh.vertices) {
            // For a 32 by 32 sprite at (0, 32) in a 64 by 64 texture, the mesh's lower edge (0)
            // becomes 1 - 32/64 = 0.5 and its upper edge (1) becomes 1 - 64/64 = 0, the texture's
            // top row.
            vertices_.push_back({vertex.position,
                                 {(part.x + vertex.uv.x * part.width) / width,
                                  1 - (part.y + vertex.uv.y * part.height) / height}});
        }
        indices_ = std::move(mesh.indices);
    }
    built_ = inputs;
    ++meshBuilds_;
}

}  // namespace platform
