#pragma once

#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/scene/vector.h"

namespace platform {

// Nine-slice borders in pixels of the sprite.
struct Border {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const Border&, const Border&) = default;
};

// A rectangle of a texture drawn as one picture.
struct Sprite {
    std::shared_ptr<Texture> texture;
    // In texture pixels, origin at the texture's lower-left corner.
    Rect rect;
    // A point of the rectangle, as fractions of its size, that sits on the object's position.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Border border;
    std::string name;

    // The size in world units when drawn by a sprite renderer at scale 1.
    Vec2 WorldSize() const { return rect.size() * (1.0f / pixelsPerUnit); }
};

}  // namespace platform
