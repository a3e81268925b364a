#pragma once

#include <memory>

#include "platform/scene/vector.h"

namespace platform {

class Renderer;
class Texture;

// What the frame shows so far inside `region` (screen pixels, y up), blurred by BlurPixels, as a
// texture of the region's size; null when the region lies off the screen.
std::shared_ptr<Texture> BlurredFrameCopy(Renderer& renderer, Rect region, int radius,
                                          int downscale);

}  // namespace platform
