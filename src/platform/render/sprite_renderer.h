#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/color.h"
#include "platform/render/drawable.h"
#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"

namespace platform {

// Draws a sprite at its object's transform, outside any canvas: its size in world units is its
// size in pixels over its pixels per unit, scaled and turned by the transform, with the sprite's
// pivot on the object's position.
class SpriteRenderer : public Behaviour, public Drawable {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    std::optional<SortKey> OwnSortKey() const override;
    void Draw(Renderer& renderer) override;
};

}  // namespace platform
