#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Pixels in memory, 8-bit red, green, blue and alpha each, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace platform
