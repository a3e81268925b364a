/*
 * Packs the rasterised parts onto one RGBA sheet and records where each landed. BuildAtlas hands
 * the sizes to the shelf packer, whose positions come back under the same indices as the parts,
 * then copies each part and adds its region in one pass. Bleeding follows once every part is in
 * place, and the PNG is encoded last, so that it holds the bled colours.
 */
#include "emoji_builder/atlas_sheet.h"

#include <cstring>
#include <stdexcept>

#include "sprite_packer/shelf_packing.h"

namespace emoji_builder {
namespace {

// Rows are `pitch` bytes apart, which may be more than four times the width. There is no bounds
// check, so callers keep x and y on the surface.
std::uint8_t* Pixel(SDL_Surface* surface, int x, int y) {
    return static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch + x * 4;
}

// One ring of transparent pixels takes the colour of its most opaque neighbour, alpha kept at 0.
void BleedOnce(SDL_Surface* sheet) {
    SDL_Surface* source = SDL_DuplicateSurface(sheet);
    if (!source) {
        throw std::runtime_error(std::string("cannot copy the sheet: ") + SDL_GetError());
    }
    for (int y = 0; y < sheet->h; ++y) {
        for (int x = 0; x < sheet->w; ++x) {
            if (Pixel(source, x, y)[3] != 0) {
                continue;
            }
            const std::uint8_t* best = nullptr;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= sheet->w || ny >= sheet->h) {
                        continue;
                    }
                    const std::uint8_t* near = Pixel(source, nx, ny);
                    // The strict comparison lets the first of equal neighbours win, scanning row
                    // by row: alphas 40, 200, 200 pick the first 200. The pixel itself is
                    // transparent, so it never qualifies.
                    if (near[3] != 0 && (!best || near[3] > best[3])) {
                        best = near;
                    }
                }
            }
            if (best) {
                std::memcpy(Pixel(sheet, x, y), best, 3);
            }
        }
    }
    SDL_FreeSurface(source);
}

}  // namespace

Atlas BuildAtlas(std::span<const Part> parts, const std::string& imagePath, double pixelsPerUnit) {
    std::vector<sprite_packer::Size> sizes;
    for (const Part& part : parts) {
        sizes.push_back({part.pixels->w, part.pixels->h});
    }
    const sprite_packer::SheetLayout layout = sprite_packer::PackShelves(sizes);
    sprite_packer::Surface sheet = sprite_packer::NewRgbaSurface(layout.width, layout.height);

    Atlas atlas;
    atlas.description["imagePath"] = imagePath;
    atlas.description["width"] = layout.width;
    atlas.description["height"] = layout.height;
    atlas.description["scale"] = pixelsPerUnit;
    // Set before the loop, so that the list is there even without parts.
    atlas.description["regions"] = nlohmann::ordered_json::array();
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const Part& part = parts[index];
        const sprite_packer::Point at = layout.positions[index];
        SDL_Rect to{at.x, at.y, part.pixels->w, part.pixels->h};
        // Copies colour and alpha unchanged. Blending onto the empty sheet would darken soft rims:
        // red 200 at half alpha would arrive as about 100. The mode stays set on the part's
        // surface afterwards.
        SDL_SetSurfaceBlendMode(part.pixels.get(), SDL_BLENDMODE_NONE);
        if (SDL_BlitSurface(part.pixels.get(), nullptr, sheet.get(), &to) != 0) {
            throw std::runtime_error("cannot place " + part.name + ": " + SDL_GetError());
        }
        atlas.description["regions"].push_back({{"name", part.name},
                                                {"x", at.x},
                                                {"y", at.y},
                                                {"width", part.pixels->w},
                                                {"height", part.pixels->h}});
    }
    // The packer's padding is two pixels; both take the rim's colour.
    for (int ring = 0; ring < sprite_packer::kPadding; ++ring) {
        BleedOnce(sheet.get());
    }
    atlas.png = sprite_packer::EncodePng(sheet.get());
    return atlas;
}

}  // namespace emoji_builder
