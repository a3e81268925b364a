#pragma once

#include <span>
#include <vector>

namespace sprite_packer {

struct Size {
    int width = 0;
    int height = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

// Where the pictures go on one sheet: the top-left corner of each, in the order given, with y
// counted down from the sheet's top.
struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<Point> positions;
};

// Pictures sit this many pixels apart and as far from the sheet's edges in half of it: each
// repeats its edge pixels into the pixel around it, so that filtering at its rim never picks up
// a neighbour.
constexpr int kPadding = 2;
constexpr int kMaxSheetSide = 8192;

// Shelves, tallest pictures first, on the sheet width that makes the longer side of the sheet
// shortest, and then its area smallest. The same sizes always give the same layout. Throws
// std::runtime_error when the pictures do not fit on a sheet of kMaxSheetSide.
SheetLayout PackShelves(std::span<const Size> sizes);

}  // namespace sprite_packer
