#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "sprite_packer/png_io.h"

namespace emoji_builder {

// A part of an emoji as rasterised: its region name and its RGBA pixels.
struct Part {
    std::string name;
    sprite_packer::Surface pixels;
};

struct Atlas {
    std::vector<std::uint8_t> png;
    nlohmann::ordered_json description;  // the runtime's atlas description
};

// The parts on one sheet, laid out by the sprite packer's shelves, and the description that names
// their regions. `pixelsPerUnit` is the scale the parts were rasterised at. Around each part the
// colour of its rim is carried into the transparent pixels, so that filtering at the edge blends
// towards the part's own colour rather than black. The same parts give the same bytes.
Atlas BuildAtlas(std::span<const Part> parts, const std::string& imagePath, double pixelsPerUnit);

}  // namespace emoji_builder
