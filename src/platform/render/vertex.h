#pragma once

#include "platform/render/color.h"
#include "platform/scene/vector.h"

namespace platform {

// A corner of a triangle: where it lands on the screen (pixels, y up), which point of the texture
// it shows (0 to 1, y down as textures are stored) and the colour it is multiplied by.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;

    friend constexpr bool operator==(const Vertex&, const Vertex&) = default;
};

}  // namespace platform
