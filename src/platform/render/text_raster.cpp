/*
 * Turns text into white images whose alpha carries the glyph coverage, and keeps recent ones for
 * reuse. RenderText lays the text out, draws each line on its own surface, then merges the lines
 * into one image cropped to what was drawn. TextImageCache::Get looks for that result first and on
 * a miss renders it, hands the pixels to a texture and files the image. A list ordered by use and
 * a hash index into it must change together.
 */
#include "platform/render/text_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

constexpr SDL_Color kWhite = {255, 255, 255, 255};

// A line drawn on its own, and where it goes in the image (pixels from the top-left corner).
struct DrawnLine {
    SurfacePtr surface;
    int x;
    int y;
};

// Reads four bytes per pixel, so the surface must be 32-bit; the format's own mask and shift find
// the alpha wherever it lies.
std::uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    Uint32 pixel;
    std::memcpy(&pixel, row + x * 4, sizeof pixel);
    return static_cast<std::uint8_t>((pixel & surface.format->Amask) >> surface.format->Ashift);
}

// Lines closer than the font's height overlap, so alphas combine as one over the other.
void AddCoverage(const SDL_Surface& line, int left, int top, SDL_Surface& image) {
    for (int y = 0; y < line.h; ++y) {
        auto* row = static_cast<std::uint8_t*>(image.pixels) + (top + y) * image.pitch;
        for (int x = 0; x < line.w; ++x) {
            // RGBA32 keeps its bytes in that order whatever the machine's endianness.
            std::uint8_t& alpha = row[(left + x) * 4 + 3];
            const int added = AlphaAt(line, x, y);
            // Two half-covered pixels of 128 give 128 + (128 * 127 + 127) / 255 = 192. The sum
            // cannot pass 255, and an added alpha of 0 leaves the pixel as it was.
            alpha = static_cast<std::uint8_t>(added + (alpha * (255 - added) + 127) / 255);
        }
    }
}

std::size_t Combined(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

TextImage RenderText(Font& font, std::string_view text, Vec2 box, const TextStyle& style) {
    TextImage image;
    if (!font.loaded()) {
        return image;
    }
    const TextLayout layout = LayoutText(font, text, box, style);
    image.pixelSize = layout.pixelSize;
    TTF_Font* handle = font.Handle(layout.pixelSize);
    const float top = layout.bounds.max().y;
    std::vector<DrawnLine> lines;
    int left = 0;
    for (const TextLine& line : layout.lines) {
        // An empty line, or one that fails to render, is skipped, but the lines below keep their
        // places because each y comes from the layout.
        SurfacePtr drawn(line.text.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(handle, line.text.c_str(), kWhite));
        if (drawn) {
            const int x = static_cast<int>(std::lround(line.rect.x));
            // Starts from the first drawn line, not 0, so the image has no empty columns when the
            // whole block sits to the right.
            left = lines.empty() ? x : std::min(left, x);
            lines.push_back(
                {std::move(drawn), x, static_cast<int>(std::lround(top - line.rect.max().y))});
        }
    }
    if (lines.empty()) {
        return image;
    }
    int width = 0;
    int height = 0;
    for (DrawnLine& line : lines) {
        // With lines at x 12 and 20, 100 and 60 wide, left is 12: they move to 0 and 8, and the
        // image is 100 wide.
        line.x -= left;
        width = std::max(width, line.x + line.surface->w);
        height = std::max(height, line.y + line.surface->h);
    }
    image.surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!image.surface) {
        Log::Error("text in " + font.name() + " not drawn: " + SDL_GetError());
        return image;
    }
    // White under the transparent pixels too, so that filtering at glyph edges stays white.
    SDL_FillRect(image.surface.get(), nullptr,
                 SDL_MapRGBA(image.surface->format, 255, 255, 255, 0));
    for (const DrawnLine& line : lines) {
        AddCoverage(*line.surface, line.x, line.y, *image.surface);
    }
    const float imageTop = std::round(top);
    // Back to y up: a top of 99.6 rounds to 100, and a height of 40 puts the lower edge at 60.
    image.placement = {static_cast<float>(left), imageTop - height, static_cast<float>(width),
                       static_cast<float>(height)};
    return image;
}

TextImageCache::TextImageCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(1, capacity)) {}

std::shared_ptr<const TextImage> TextImageCache::Get(Font& font, std::string_view text, Vec2 box,
                                                     const TextStyle& style) {
    Key key{font.id(), Renderer::LiveGeneration(), std::string(text), box, style};
    if (const auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the node without invalidating the iterator held in the index.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->second;
    }
    TextImage drawn = RenderText(font, text, box, style);
    if (drawn.surface) {
        drawn.texture = Texture::FromSurface(drawn.surface.release(), "text");
    }
    auto image = std::make_shared<const TextImage>(std::move(drawn));
    // The key is copied here and moved only afterwards; the list needs its own copy to find the
    // index entry at eviction.
    entries_.emplace_front(key, image);
    index_.emplace(std::move(key), entries_.begin());
    if (entries_.size() > capacity_) {
        // The index entry goes first, since its key is read from the list node about to be
        // destroyed. A capacity of at least 1 keeps the new entry.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
    return image;
}

std::size_t TextImageCache::KeyHash::operator()(const Key& key) const {
    const TextStyle& style = key.style;
    std::size_t hash =
        Combined(std::hash<std::uint64_t>{}(key.font), std::hash<std::uint64_t>{}(key.renderer));
    for (const std::size_t part :
         {std::hash<std::string>{}(key.text), std::hash<float>{}(key.box.x),
          std::hash<float>{}(key.box.y), std::hash<int>{}(style.fontSize),
          std::hash<int>{}(static_cast<int>(style.alignment)),
          std::hash<float>{}(style.lineSpacing),
          std::hash<int>{}(style.bestFit ? style.bestFit->minSize : -1),
          std::hash<int>{}(style.bestFit ? style.bestFit->maxSize : -1)}) {
        hash = Combined(hash, part);
    }
    return hash;
}

}  // namespace platform
