#pragma once

namespace platform {

class GameObject;

// Starts decoding, on worker threads, every picture that the images, sprite renderers and
// armatures under `root` (shown or hidden) show, so that they are ready when first drawn; each is
// wanted in the round of wanting (see Texture::BeginWantedRound).
void PrefetchPictures(const GameObject& root);

}  // namespace platform
