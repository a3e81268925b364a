#pragma once

#include <SDL2/SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace platform {

class Texture;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A laid-out text drawn once: white, each pixel's alpha its coverage, so that the renderer tints
// it by colour modulation.
struct TextImage {
    // RGBA32; null when there is nothing to draw (no text, or a font that did not load), and in
    // the images of a TextImageCache, whose texture has taken it.
    SurfacePtr surface;
    // In the images of a TextImageCache: the picture to draw, which lets go of its pixels once
    // uploaded, so that a text is held once however many labels show it. Null with no surface.
    std::shared_ptr<Texture> texture;
    // Where the surface goes, in whole pixels of the box's coordinates (origin at its lower-left
    // corner, y up, as in TextLayout); it overflows the box with the text.
    Rect placement;
    // The size drawn at, which a best fit chooses.
    int pixelSize = 0;
};

TextImage RenderText(Font& font, std::string_view text, Vec2 box, const TextStyle& style);

// The images of the texts drawn lately, so that labels showing the same text share one; the
// least recently used goes when it is full. Each is kept for the renderer it was asked for with
// (a renderer made afresh gets its own).
class TextImageCache {
  public:
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit TextImageCache(std::size_t capacity = kDefaultCapacity);

    // The image lives on after it leaves the cache for as long as the caller keeps it.
    std::shared_ptr<const TextImage> Get(Font& font, std::string_view text, Vec2 box,
                                         const TextStyle& style);
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::uint64_t font;
        std::uint64_t renderer;
        std::string text;
        Vec2 box;
        TextStyle style;

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using Entry = std::pair<Key, std::shared_ptr<const TextImage>>;

    std::size_t capacity_;
    std::list<Entry> entries_;  // the most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace platform
