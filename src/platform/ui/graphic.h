#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/drawable.h"
#include "platform/render/texture.h"
#include "platform/render/vertex.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/rect_transform.h"

namespace platform {

class Material;
class Outline;

// A corner of a UI triangle in the object's own units, with its texture coordinates (0 to 1, y
// down as textures are stored).
struct LocalVertex {
    Vec2 position;
    Vec2 uv;
};

// Something of the UI that draws inside its rectangle (an image, a text) and that the pointer
// can hit. Its colour is multiplied by a tint that buttons fade between their states.
class Graphic : public Behaviour, public Drawable {
  public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    // Fades the tint to `target` over `seconds` (at once when 0).
    void FadeTint(Color target, float seconds);

    RectTransform& rectTransform() const;
    // Whether a point of the screen lies within the rectangle, however it is turned or scaled.
    bool Contains(Vec2 screenPoint) const;

  protected:
    void Frame() override;

    // Draws triangles given in the object's own units through `material` (plainly when null),
    // over the outline of the object if it has one.
    void DrawLocal(Renderer& renderer, Texture& texture, std::span<const LocalVertex> vertices,
                   std::span<const int> indices, Material* material = nullptr);

  private:
    // The outline on the object, looked for again only once the scene's arrangement changed.
    const Outline* FindOutline();

    struct FoundOutline {
        std::uint64_t arrangement = 0;
        const Outline* outline = nullptr;
    };

    Color color_ = Color::White();
    Color tint_ = Color::White();
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintElapsed_ = 0;
    float tintSeconds_ = 0;
    // The triangles placed on the screen, kept so that drawing them again allocates nothing.
    std::vector<Vertex> placed_;
    std::optional<FoundOutline> foundOutline_;
};

}  // namespace platform
