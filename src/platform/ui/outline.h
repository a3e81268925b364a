#pragma once

#include "platform/render/color.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace platform {

// Draws the graphic of its object four more times, shifted by the effect distance towards each
// corner and in the effect colour, beneath the graphic itself.
class Outline : public Behaviour {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The outline fades with the graphic's own alpha.
    bool useGraphicAlpha = true;
};

}  // namespace platform
