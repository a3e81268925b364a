#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/image_mesh.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

class Material;

// A picture of the UI: its sprite over its rectangle in one of the draw types, or a plain
// rectangle in its colour when it has no sprite. Borders and tiles take one rectangle unit per
// sprite pixel; a larger pixels-per-unit multiplier makes them smaller.
// Its triangles are kept from one draw to the next, in the object's own units, and built again
// only when what they are made of changes (MeshInputs); where they land on the screen, their
// colour, the outline and the material are applied at every draw.
class Image : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1;
    std::shared_ptr<Material> material;

    void Draw(Renderer& renderer) override;

    // How many times its triangles have been built.
    std::uint64_t meshBuilds() const { return meshBuilds_; }

  private:
    // Everything the triangles are made of: the rectangle in the object's own units, and the
    // sprite's part of the texture with the shape settings when it has a texture to show.
    struct MeshInputs {
        Rect rect;
        bool textured = false;
        Rect spriteRect;
        int textureWidth = 0;
        int textureHeight = 0;
        ImageShape shape;

        friend bool operator==(const MeshInputs&, const MeshInputs&) = default;
    };

    MeshInputs CurrentMeshInputs() const;
    void BuildMesh(const MeshInputs& inputs);

    std::optional<MeshInputs> built_;
    std::vector<LocalVertex> vertices_;
    std::vector<int> indices_;
    std::uint64_t meshBuilds_ = 0;
};

}  // namespace platform
