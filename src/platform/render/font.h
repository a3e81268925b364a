#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/text_layout.h"

namespace platform {

// A typeface, with one SDL_ttf handle for each pixel size it is used at, opened on first use from
// bytes it keeps. A font that is missing or does not load says so once in the log and then
// measures and draws nothing. SDL_ttf is started on first use and left running for the process.
class Font final : public FontMetrics {
  public:
    // "Fonts/Comfortaa-Regular" is resources/Fonts/Comfortaa-Regular.ttf (or .otf).
    static std::unique_ptr<Font> FromResource(std::string_view resourcePath);
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& file);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() override;

    // The resource path or file it came from.
    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    // Tells fonts apart in caches, where an address could come back for another font.
    std::uint64_t id() const { return id_; }

    // Null when the font did not load (or does not open at this size); sizes below 1 are 1.
    TTF_Font* Handle(int pixelSize);

    int LineSkip(int pixelSize) override;
    int Width(std::string_view text, int pixelSize) override;

  private:
    // A font that did not load.
    explicit Font(std::string name);
    Font(std::string name, std::vector<std::uint8_t> bytes);

    TTF_Font* Open(int pixelSize);

    std::string name_;
    std::uint64_t id_;
    // SDL_ttf reads the font from these bytes for as long as a handle is open.
    std::vector<std::uint8_t> bytes_;
    bool loaded_ = false;
    // A size that failed to open keeps its null, so that it is reported once.
    std::map<int, TTF_Font*> handles_;
};

// The game's fonts by resource path, each opened once and kept for the run, so that a missing one
// is reported once.
class Fonts {
  public:
    Fonts() = delete;

    static Font& Get(std::string_view resourcePath);
};

}  // namespace platform
