#pragma once

#include "platform/render/frame_pixels.h"

namespace platform {

// A soft blur of `source` at its own size: averaged down by `downscale` (1 keeps every pixel),
// box-blurred three times with `radius` there, which comes close to a gaussian, and stretched
// back smoothly. The work is once per picture, not per frame.
FramePixels BlurPixels(const FramePixels& source, int radius, int downscale);

}  // namespace platform
