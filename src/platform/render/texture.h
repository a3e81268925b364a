#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A picture in memory, uploaded to the renderer the first time it is drawn.
class Texture {
  public:
    // Decodes a PNG; null, with an error line naming `name`, when the bytes do not decode.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes,
                                            const std::string& name);
    // Takes ownership of `surface`, converted to 32-bit RGBA.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // One opaque white pixel: plain rectangles are drawn with it.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const SDL_Surface* surface() const { return surface_; }

    // The texture on `renderer`, uploaded on first use; null when the upload fails.
    SDL_Texture* On(SDL_Renderer* renderer);

  private:
    Texture(SDL_Surface* surface, std::string name);

    SDL_Surface* surface_;
    std::string name_;
    int width_;
    int height_;
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedTo_ = 0;  // the renderer generation it belongs to
};

}  // namespace platform
