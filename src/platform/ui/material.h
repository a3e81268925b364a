#pragma once

#include <span>
#include <string>

#include "platform/render/renderer.h"

namespace platform {

// How an image's triangles reach the frame. The plain material draws them as they are; a
// material such as a blur draws something of its own first.
class Material {
  public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    virtual ~Material() = default;

    const std::string& name() const { return name_; }

    virtual void Draw(Renderer& renderer, Texture& texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) {
        renderer.Draw(texture, vertices, indices);
    }

  private:
    std::string name_;
};

}  // namespace platform
