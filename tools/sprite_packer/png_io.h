#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace sprite_packer {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A blank (transparent) 32-bit RGBA surface.
Surface NewRgbaSurface(int width, int height);
// A PNG file as 32-bit RGBA. Throws std::runtime_error naming the file when it cannot be read.
Surface LoadRgbaPng(const std::filesystem::path& file);
// The PNG file of a surface: the same pixels always give the same bytes (no time is written).
// Throws std::runtime_error when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(SDL_Surface* surface);

}  // namespace sprite_packer
