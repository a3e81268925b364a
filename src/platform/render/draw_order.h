#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/render/drawable.h"

namespace platform {

class Behaviour;
class Scene;

struct DrawItem {
    Drawable* drawable;
    Behaviour* behaviour;
    SortKey key;
};

// Every shown drawing of the scene, bottom first: by sort key, and within a key in hierarchy
// order (parents before children, earlier siblings first). Hit-testing walks it from the top.
std::vector<DrawItem> DrawOrder(const Scene& scene);

// Draws every shown drawing of the scene in draw order.
void DrawScene(const Scene& scene, Renderer& renderer);

// One whole frame: the background, the scene, and the frame shown.
void DrawFrame(const Scene& scene, Renderer& renderer, Color background);

}  // namespace platform
