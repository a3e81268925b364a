#include "sprite_packer/shelf_packing.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

namespace sprite_packer {
namespace {

constexpr int kMargin = kPadding / 2;
constexpr int kWidthStep = 32;

// Shelves across a sheet `width` wide, or none when a picture is wider or the sheet grows too
// high. The sheet's width is then cut to what the shelves use.
std::optional<SheetLayout> Shelve(std::span<const Size> sizes, std::span<const std::size_t> order,
                                  int width) {
    SheetLayout layout;
    layout.positions.resize(sizes.size());
    int x = 0;
    int y = 0;
    int shelfHeight = 0;
    for (const std::size_t i : order) {
        const int cellWidth = sizes[i].width + kPadding;
        const int cellHeight = sizes[i].height + kPadding;
        if (cellWidth > width) {
            return std::nullopt;
        }
        if (x + cellWidth > width) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        layout.positions[i] = {x + kMargin, y + kMargin};
        x += cellWidth;
        shelfHeight = std::max(shelfHeight, cellHeight);
        layout.width = std::max(layout.width, x);
    }
    layout.height = y + shelfHeight;
    if (layout.height > kMaxSheetSide) {
        return std::nullopt;
    }
    return layout;
}

// Squarer first, then smaller: a long thin sheet may pass what a renderer takes as a texture.
bool Better(const SheetLayout& a, const SheetLayout& b) {
    const auto score = [](const SheetLayout& layout) {
        return std::pair(std::max(layout.width, layout.height),
                         std::int64_t{layout.width} * layout.height);
    };
    return score(a) < score(b);
}

}  // namespace

SheetLayout PackShelves(std::span<const Size> sizes) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });

    std::optional<SheetLayout> best;
    for (int width = kWidthStep; width <= kMaxSheetSide; width += kWidthStep) {
        auto layout = Shelve(sizes, order, width);
        if (layout && (!best || Better(*layout, *best))) {
            best = std::move(layout);
        }
    }
    if (!best) {
        throw std::runtime_error("the pictures do not fit on one sheet of " +
                                 std::to_string(kMaxSheetSide) + " x " +
                                 std::to_string(kMaxSheetSide) + " pixels");
    }
    return *std::move(best);
}

}  // namespace sprite_packer
