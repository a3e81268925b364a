/*
 * Builds one sheet from a set of pictures and encodes it with a record for each. PackContainer
 * checks the formats, gets positions from PackShelves, copies the pixels with Place, then hands
 * the records and the sheet's PNG bytes to EncodeContainer. Sizes, positions and records all
 * follow the input order.
 */
#include "sprite_packer/sheet.h"

#include <cstring>
#include <stdexcept>

#include "forms/ozpng_format.h"
#include "sprite_packer/shelf_packing.h"

namespace sprite_packer {
namespace {

std::uint32_t* Row(SDL_Surface* surface, int y) {
    // The pitch counts bytes and may exceed width * 4, so the step is taken on a byte pointer
    // before the cast.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                            std::ptrdiff_t{y} * surface->pitch);
}

// Copies `picture` to (x, y) of `sheet` and repeats its outermost pixels one pixel further out
// on every side, corners included.
void Place(SDL_Surface* sheet, SDL_Surface* picture, Point at) {
    const int w = picture->w;
    const int h = picture->h;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* from = Row(picture, row);
        std::uint32_t* to = Row(sheet, at.y + row) + at.x;
        std::memcpy(to, from, std::size_t(w) * sizeof(std::uint32_t));
        to[-1] = from[0];
        to[w] = from[w - 1];
    }
    const std::size_t extruded = std::size_t(w + 2) * sizeof(std::uint32_t);
    // These copies must follow the loop: they take rows whose side pixels are already set, which
    // fills the corners. A 3 x 2 picture at (1, 1) covers columns 0 to 4 and rows 0 to 3.
    std::memcpy(Row(sheet, at.y - 1) + at.x - 1, Row(sheet, at.y) + at.x - 1, extruded);
    std::memcpy(Row(sheet, at.y + h) + at.x - 1, Row(sheet, at.y + h - 1) + at.x - 1, extruded);
}

}  // namespace

std::vector<std::uint8_t> PackContainer(std::span<const Picture> pictures) {
    if (pictures.empty()) {
        throw std::runtime_error("a container needs at least one picture");
    }
    std::vector<Size> sizes;
    for (const Picture& picture : pictures) {
        // Place copies raw 32-bit pixels without converting them, so any other format is refused
        // before packing.
        if (picture.pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
            throw std::runtime_error("picture " + std::to_string(picture.num) +
                                     " is not in 32-bit RGBA");
        }
        sizes.push_back({picture.pixels->w, picture.pixels->h});
    }
    const SheetLayout layout = PackShelves(sizes);

    Surface sheet = NewRgbaSurface(layout.width, layout.height);
    std::vector<trio::ozpng::Selection> selections;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const Point at = layout.positions[i];
        Place(sheet.get(), picture.pixels.get(), at);
        // The record holds the picture's own rectangle, without the repeated rim.
        selections.push_back({picture.num, at.x, at.y, sizes[i].width, sizes[i].height,
                              picture.left, picture.bottom, picture.right, picture.top});
    }
    return trio::ozpng::EncodeContainer(selections, EncodePng(sheet.get()));
}

}  // namespace sprite_packer
