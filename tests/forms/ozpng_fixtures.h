#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "forms/ozpng_format.h"
#include "sprite_packer/png_io.h"

namespace testing_support {

// A PNG of `width` × `height` in one opaque colour (0xRRGGBB).
inline std::vector<std::uint8_t> SolidPng(int width, int height, std::uint32_t rgb = 0x3080f0) {
    sprite_packer::Surface surface = sprite_packer::NewRgbaSurface(width, height);
    SDL_FillRect(surface.get(), nullptr,
                 SDL_MapRGBA(surface->format, rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff, 255));
    return sprite_packer::EncodePng(surface.get());
}

// A container of the records over a plain 100 × 100 image.
inline std::vector<std::uint8_t> Container(std::span<const trio::ozpng::Selection> records,
                                           std::vector<std::uint8_t> png = SolidPng(100, 100)) {
    return trio::ozpng::EncodeContainer(records, png);
}

inline std::istringstream StreamOf(std::span<const std::uint8_t> bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()));
}

}  // namespace testing_support
