#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/vector.h"
#include "platform/ui/material.h"

namespace trio {

// Shows, under its image, a blurred copy of what the frame holds behind the image's rectangle.
// The copy is made once and kept while the rectangle and the screen stay the same and the image is
// drawn frame after frame; an image shown again after a pause copies afresh, as what lies behind
// it has changed. Only the frames that draw the copy hold it: a screen's worth of pixels goes with
// the last of them, not with the material, which lives as long as the game.
class BlurMaterial : public platform::Material {
  public:
    BlurMaterial(std::string name, int radius, int downscale);

    void Draw(platform::Renderer& renderer, platform::Texture& texture,
              std::span<const platform::Vertex> vertices, std::span<const int> indices) override;

    // How many copies it has blurred, for tests.
    int copiesMade() const { return copiesMade_; }
    // Whether a copy is held, by a frame that draws it.
    bool holdsCopy() const { return !copy_.expired(); }

  private:
    int radius_;
    int downscale_;
    std::weak_ptr<platform::Texture> copy_;
    platform::Rect copiedRegion_;
    int copiedScreenWidth_ = 0;
    int copiedScreenHeight_ = 0;
    std::uint64_t copiedRenderer_ = 0;
    std::uint64_t lastDrawnFrame_ = 0;
    int copiesMade_ = 0;
};

}  // namespace trio
