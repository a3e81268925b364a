#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/color.h"
#include "platform/render/drawable.h"
#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace platform {

// Draws one triangle cut out of a sprite, outside any canvas: the fragment of a shattered
// picture. Each corner sits at a point of the object's local units and shows a point of the
// sprite, given as fractions of the sprite's rectangle with (0, 0) its lower-left corner, so a
// piece keeps its part of the picture however it flies and turns.
class SpritePieceRenderer : public Behaviour, public Drawable {
  public:
    struct Corner {
        Vec2 position;
        Vec2 spritePoint;
    };

    std::shared_ptr<const Sprite> sprite;
    std::array<Corner, 3> corners{};
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    std::optional<SortKey> OwnSortKey() const override;
    void Draw(Renderer& renderer) override;
};

}  // namespace platform
