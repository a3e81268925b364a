// Draws every sprite of the built containers on one sheet for review, read with the game's own
// reader, each labelled with its container, number, size and nine-slice borders (magenta guides):
// sprite-contact-sheet <folder of containers> <sheet.png>.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/ozpng_reader.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace {

namespace fs = std::filesystem;
using trio::OZPNGReader;

// The path is absolute, so on a machine without this font OpenFont throws and no sheet is written.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kColumns = 6;
constexpr int kBox = 256;  // larger sprites are scaled down to fit
constexpr int kTick = 8;
constexpr int kTickGap = 2;
// With an 8-pixel tick and a 2-pixel gap this is 14, so ticks around a sprite that fills its box
// still end 4 pixels inside the cell.
constexpr int kBoxMargin = kTick + kTickGap + 4;  // room for the ticks around a box
constexpr int kCellWidth = kBox + 2 * kBoxMargin;
constexpr int kLabelHeight = 44;
// 256 + 28 + 44 + 8 = 336 pixels: box, margins above and below, label strip, then 8 pixels that
// part one row from the next. DrawSheet places things by the same sums, so a change here must be
// matched there.
constexpr int kCellHeight = kBox + 2 * kBoxMargin + kLabelHeight + 8;
constexpr int kHeadingHeight = 44;
constexpr int kSheetWidth = kColumns * kCellWidth;
constexpr int kChecker = 16;

// Lets the Surface pointer free its picture on every way out of a scope, a thrown error included.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A font must be closed before TTF_Quit. DrawSheet holds its fonts as locals, so they are gone by
// the time main gets there, even after an exception.
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

// One file as read: `name` is the file name without its extension and heads the container's
// section and labels.
struct Container {
    std::string name;
    OZPNGReader::Contents contents;
};

// RGBA32 names the byte order in memory, red first, whatever the machine's endianness. The result
// is never null, so callers use it unchecked.
Surface NewRgba(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    }
    return surface;
}

Font OpenFont(int size) {
    Font font(TTF_OpenFont(kFontFile, size));
    if (!font) {
        throw std::runtime_error(std::string("cannot open ") + kFontFile + ": " + TTF_GetError());
    }
    return font;
}

// Every container of the folder, by name; one that cannot be read is reported and left out.
std::vector<Container> ReadContainers(const fs::path& folder, bool& complete) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".bytes") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting keeps the sheet's order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Container> containers;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        std::ifstream in(file, std::ios::binary);
        try {
            // Only a ResourceError is survived here. Anything else, such as a folder that cannot
            // be listed, leaves the function and ends the run in main's handler.
            containers.push_back({name, OZPNGReader::ReadOZPNG(in, name)});
        } catch (const platform::ResourceError& error) {
            std::cerr << "sprite-contact-sheet: " << error.what() << '\n';
            // The flag is only ever lowered, so the caller must start it at true. The sheet is
            // still drawn from the other containers, but the exit code tells of the gap.
            complete = false;
        }
    }
    return containers;
}

// Rounds up, so that a part-filled last row counts: 6 sprites give 11 / 6 = 1 row, 7 give 12 / 6 =
// 2, and none give 0.
int RowsOf(const Container& container) {
    const int count = static_cast<int>(container.contents.sprites.size());
    return (count + kColumns - 1) / kColumns;
}

// Overwrites with an opaque colour rather than blending. SDL clips the area to the sheet, so
// callers may pass one that runs over the edge.
void Fill(SDL_Surface* sheet, SDL_Rect area, Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(sheet, &area, SDL_MapRGBA(sheet->format, r, g, b, 255));
}

// The pattern shows through wherever a sprite is transparent. Squares are dark where column plus
// row is odd; at 1704 pixels wide the last column is cut to half a square.
void FillChecker(SDL_Surface* sheet) {
    for (int y = 0; y < sheet->h; y += kChecker) {
        for (int x = 0; x < sheet->w; x += kChecker) {
            const bool dark = (x / kChecker + y / kChecker) % 2 != 0;
            Fill(sheet, {x, y, kChecker, kChecker}, dark ? 204 : 240, dark ? 204 : 240,
                 dark ? 204 : 240);
        }
    }
}

void DrawText(SDL_Surface* sheet, TTF_Font& font, const std::string& text, SDL_Color color, int x,
              int y) {
    // Text that cannot be rendered gives null and is left off, so one bad label does not cost the
    // whole sheet.
    Surface rendered(TTF_RenderUTF8_Blended(&font, text.c_str(), color));
    if (rendered) {
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(rendered.get(), nullptr, sheet, &at);
    }
}

// The sprite's own pixels, its rectangle turned back from the texture's lower-left origin.
SDL_Rect SourceRect(const platform::Sprite& sprite) {
    const SDL_Surface* texture = sprite.texture->surface();
    // Sprite rectangles count y upwards from the bottom, surfaces downwards from the top. On a
    // texture 512 high, a sprite at y 100 with height 50 starts at row 512 - 100 - 50 = 362.
    const SDL_Rect wanted{static_cast<int>(sprite.rect.x),
                          static_cast<int>(texture->h - sprite.rect.y - sprite.rect.height),
                          static_cast<int>(sprite.rect.width),
                          static_cast<int>(sprite.rect.height)};
    const SDL_Rect whole{0, 0, texture->w, texture->h};
    SDL_Rect inside{};
    // Keeps the stretch in DrawSprite from reading past the texture. A rectangle wholly outside it
    // comes back without a positive size, which DrawSprite checks for.
    SDL_IntersectRect(&wanted, &whole, &inside);
    return inside;
}

// A one-pixel frame just outside `area`.
void Frame(SDL_Surface* sheet, SDL_Rect area, Uint8 r, Uint8 g, Uint8 b) {
    Fill(sheet, {area.x - 1, area.y - 1, area.w + 2, 1}, r, g, b);
    Fill(sheet, {area.x - 1, area.y + area.h, area.w + 2, 1}, r, g, b);
    Fill(sheet, {area.x - 1, area.y, 1, area.h}, r, g, b);
    Fill(sheet, {area.x + area.w, area.y, 1, area.h}, r, g, b);
}

// Marks where the nine-slice cuts fall with ticks outside the frame, so that they hide none of
// the picture (thin bars would vanish under lines drawn across).
void DrawSliceTicks(SDL_Surface* sheet, const platform::Border& border, SDL_Rect to, float scale) {
    // Borders are in texture pixels, the drawing in sheet pixels: at scale 0.5 a border of 30
    // lands 15 pixels in from its edge. Right and bottom are measured back from the far edge.
    const auto at = [scale](float pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    const auto vertical = [&](int x) {
        // The frame takes the pixel next to the picture, so the gap of 2 leaves one clear pixel
        // between frame and tick.
        Fill(sheet, {x, to.y - kTickGap - kTick, 1, kTick}, 255, 0, 255);
        Fill(sheet, {x, to.y + to.h + kTickGap, 1, kTick}, 255, 0, 255);
    };
    const auto horizontal = [&](int y) {
        Fill(sheet, {to.x - kTickGap - kTick, y, kTick, 1}, 255, 0, 255);
        Fill(sheet, {to.x + to.w + kTickGap, y, kTick, 1}, 255, 0, 255);
    };
    if (border.left > 0) {
        vertical(to.x + at(border.left));
    }
    if (border.right > 0) {
        vertical(to.x + to.w - at(border.right));
    }
    if (border.top > 0) {
        horizontal(to.y + at(border.top));
    }
    if (border.bottom > 0) {
        horizontal(to.y + to.h - at(border.bottom));
    }
}

// Draws the sprite centred in `box`, scaled down to fit, framed, with its slice ticks.
void DrawSprite(SDL_Surface* sheet, const platform::Sprite& sprite, SDL_Rect box) {
    const SDL_Rect from = SourceRect(sprite);
    if (from.w <= 0 || from.h <= 0) {
        return;
    }
    // The longer side decides, which works because the box is square. A 512 x 128 sprite gets 0.5
    // and becomes 256 x 64, centred 96 pixels down; smaller sprites stay at 1 and are never
    // enlarged.
    const float scale = std::min(1.0f, float(box.w) / float(std::max(from.w, from.h)));
    // A very thin sprite could round to nothing: 1024 x 1 scales by 0.25 to a height of 0, which
    // is raised to 1.
    const int width = std::max(1, static_cast<int>(std::lround(from.w * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(from.h * scale)));
    SDL_Rect to{box.x + (box.w - width) / 2, box.y + (box.h - height) / 2, width, height};

    // The stretch copies pixels without blending, so it goes to a surface of its own first; the
    // blit then blends that over the checker.
    Surface scaled = NewRgba(width, height);
    // The texture's pixels are only read; SDL's stretch takes no const source.
    SDL_SoftStretchLinear(const_cast<SDL_Surface*>(sprite.texture->surface()), &from, scaled.get(),
                          nullptr);
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    // SDL writes the clipped rectangle back into `to`. The box lies wholly on the sheet, so the
    // frame and ticks below still get the full rectangle.
    SDL_BlitSurface(scaled.get(), nullptr, sheet, &to);
    Frame(sheet, to, 120, 140, 190);
    DrawSliceTicks(sheet, sprite.border, to, scale);
}

// Gives the sprite's own size, not the scaled one, with fractions cut off. Borders read left,
// bottom, right, top, as in "120 x 40, slices 10 4 10 4".
std::string SizeLabel(const platform::Sprite& sprite) {
    const auto text = [](float value) { return std::to_string(static_cast<int>(value)); };
    std::string label = text(sprite.rect.width) + " x " + text(sprite.rect.height);
    const platform::Border& b = sprite.border;
    if (!b.IsZero()) {
        label += ", slices " + text(b.left) + " " + text(b.bottom) + " " + text(b.right) + " " +
                 text(b.top);
    }
    return label;
}

// Runs over the containers twice: first to add up the height, then to draw with `y` as the top of
// the next free strip. Both passes must advance alike: a container of 7 sprites takes 44 + 2 * 336
// = 716 pixels in each.
Surface DrawSheet(const std::vector<Container>& containers) {
    int height = 0;
    for (const Container& container : containers) {
        height += kHeadingHeight + RowsOf(container) * kCellHeight;
    }
    Surface sheet = NewRgba(kSheetWidth, std::max(height, 1));
    FillChecker(sheet.get());
    const Font title = OpenFont(22);
    const Font label = OpenFont(16);
    const Font small = OpenFont(13);
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    constexpr SDL_Color kInk{40, 40, 48, 255};

    int y = 0;
    for (const Container& container : containers) {
        const auto& [selections, sprites] = container.contents;
        const platform::Texture& texture = *sprites.front()->texture;
        Fill(sheet.get(), {0, y, kSheetWidth, kHeadingHeight}, 48, 52, 64);
        DrawText(sheet.get(), *title,
                 container.name + "  -  " + std::to_string(selections.size()) +
                     (selections.size() == 1 ? " sprite" : " sprites") + " on a sheet of " +
                     std::to_string(texture.width()) + " x " + std::to_string(texture.height()),
                 kWhite, 12, y + 8);
        y += kHeadingHeight;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // Cells fill left to right, then down: sprite 7 falls in column 1 of row 1, at x 284
            // and 336 pixels below the first row.
            const int x = static_cast<int>(i % kColumns) * kCellWidth;
            const int top = y + static_cast<int>(i / kColumns) * kCellHeight;
            DrawSprite(sheet.get(), *sprites[i], {x + kBoxMargin, top + kBoxMargin, kBox, kBox});
            const int labelTop = top + kBox + 2 * kBoxMargin;
            Fill(sheet.get(), {x + 4, labelTop, kCellWidth - 8, kLabelHeight}, 255, 255, 255);
            // Selections and sprites run in step by index. Without selections there is no number
            // to show, so the picture is labelled as a whole image.
            const std::string number =
                selections.empty() ? "whole image" : "#" + std::to_string(selections[i].num);
            DrawText(sheet.get(), *label, container.name + " " + number, kInk, x + 10,
                     labelTop + 2);
            DrawText(sheet.get(), *small, SizeLabel(*sprites[i]), kInk, x + 10, labelTop + 23);
        }
        y += RowsOf(container) * kCellHeight;
    }
    return sheet;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 for any failure or a container left out, and 0 only when
// every container was read and the sheet saved.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sprite-contact-sheet <folder of containers> <sheet.png>\n";
        return 2;
    }
    // Only errors and warnings matter here, not the reader's information lines.
    platform::Log::SetSink([](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Warning || level == platform::LogLevel::Error) {
            std::cerr << "sprite-contact-sheet: " << line << '\n';
        }
    });
    // Only the font library is started: surfaces and blits work in memory and need no video
    // subsystem.
    if (TTF_Init() != 0) {
        std::cerr << "sprite-contact-sheet: " << TTF_GetError() << '\n';
        return 1;
    }
    bool complete = true;
    try {
        const auto containers = ReadContainers(argv[1], complete);
        if (containers.empty()) {
            throw std::runtime_error(std::string("no sprite containers in ") + argv[1]);
        }
        const Surface sheet = DrawSheet(containers);
        if (IMG_SavePNG(sheet.get(), argv[2]) != 0) {
            throw std::runtime_error(std::string("cannot write ") + argv[2] + ": " +
                                     IMG_GetError());
        }
        std::cout << "Contact sheet of " << containers.size() << " containers: " << argv[2] << '\n';
    } catch (const std::exception& error) {
        std::cerr << "sprite-contact-sheet: " << error.what() << '\n';
        complete = false;
    }
    // Reached after success and failure alike, since the handler above falls through to it.
    TTF_Quit();
    return complete ? 0 : 1;
}
