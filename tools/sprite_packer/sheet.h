#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sprite_packer/png_io.h"

namespace sprite_packer {

// One sprite of a container: its number, its pixels and its nine-slice borders in pixels.
struct Picture {
    std::int32_t num = 0;
    Surface pixels;  // 32-bit RGBA
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// The container of the pictures: one sheet holding them all, laid out by PackShelves with their
// edges extruded, and one record per picture in the order given. The same pictures always give
// the same bytes. Throws std::runtime_error when there are none or they do not fit.
std::vector<std::uint8_t> PackContainer(std::span<const Picture> pictures);

}  // namespace sprite_packer
