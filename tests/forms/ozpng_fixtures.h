#pragma once

#include <cstdint>
#include <cstring>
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

// A PNG of `width` × `height` whose neighbouring pixels all differ, so that pixels cut from the
// wrong place, or decoded wrongly, show it.
inline std::vector<std::uint8_t> PatternPng(int width, int height) {
    sprite_packer::Surface surface = sprite_packer::NewRgbaSurface(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t pixel[] = {static_cast<std::uint8_t>(x * 7),
                                          static_cast<std::uint8_t>(y * 11),
                                          static_cast<std::uint8_t>((x + y) * 13), 255};
            std::memcpy(row + x * 4, pixel, sizeof pixel);
        }
    }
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
