#pragma once

namespace platform {

class GameObject;

// Starts decoding, on worker threads, every picture that the images and sprite renderers under
// `root` (shown or hidden) show, so that they are ready when first drawn.
void PrefetchPictures(const GameObject& root);

}  // namespace platform
