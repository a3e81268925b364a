#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "forms/ozpng_format.h"
#include "platform/render/sprite.h"

namespace trio {

// Reads a packed sprite container: a table of numbered rectangles over one PNG. A container too
// short for its count, or with a negative count, throws platform::ResourceError naming it; an
// image that does not decode is logged with the container's name and its sprites draw nothing.
class OZPNGReader {
  public:
    using Selection = ozpng::Selection;

    struct Contents {
        std::vector<Selection> selections;  // in file order
        // One per selection in the same order, sharing one texture; with no selections, a single
        // sprite over the whole image.
        std::vector<std::shared_ptr<const platform::Sprite>> sprites;
    };

    static constexpr float kPixelsPerUnit = 1000;

    OZPNGReader() = delete;

    // `name` names the container in errors, in the log and on its texture. When the stream reads
    // `file`, the image's bytes are read from the file again whenever it decodes rather than kept.
    static Contents ReadOZPNG(std::istream& in, const std::string& name,
                              const std::filesystem::path& file = {});
    // The count and the records only: the image is neither read nor decoded.
    static std::vector<Selection> ReadSelections(std::istream& in, const std::string& name);
};

}  // namespace trio
