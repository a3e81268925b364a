#pragma once

#include <cstdint>
#include <future>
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
    // A PNG, decoded on a worker thread so that many pictures decode side by side while the game
    // goes on; its size is known at once from its header. Null, with an error line naming `name`,
    // when the bytes are not a PNG. A PNG that does not decode says so in the log when it is
    // first used, and draws nothing; so does one larger than the maximum size, refused from its
    // header before any decoding.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes,
                                            const std::string& name);
    // Takes ownership of `surface`, converted to 32-bit RGBA.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // The largest picture FromPng takes, as the renderer tells it; at most (and by default, or
    // for 0) 8192 on a side.
    static void SetMaxSize(int width, int height);
    // One opaque white pixel: plain rectangles are drawn with it.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // The pixels, waiting for the decoding when it is not done yet; null when it failed.
    const SDL_Surface* surface();

    // The texture on `renderer`, uploaded on first use; null when the upload or the decoding
    // fails.
    SDL_Texture* On(SDL_Renderer* renderer);

  private:
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };

    Texture(SDL_Surface* surface, std::string name);
    Texture(std::future<Decoded> decoding, std::string name, int width, int height);
    static Decoded Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static SDL_Surface* ToRgba(SDL_Surface* surface);

    std::future<Decoded> decoding_;
    SDL_Surface* surface_ = nullptr;
    std::string name_;
    int width_;
    int height_;
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedTo_ = 0;  // the renderer generation it belongs to
};

}  // namespace platform
