#pragma once

#include <memory>

#include "platform/render/image_mesh.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

class Material;

// A picture of the UI: its sprite over its rectangle in one of the draw types, or a plain
// rectangle in its colour when it has no sprite. Borders and tiles take one rectangle unit per
// sprite pixel; a larger pixels-per-unit multiplier makes them smaller.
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
};

}  // namespace platform
