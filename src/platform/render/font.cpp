/*
 * Loads font bytes, opens them through SDL_ttf at each size asked for, and measures text with the
 * resulting handles. The factories return a Font even on failure, one whose `loaded_` stays false,
 * so callers need no null check on it. Handle is the gate for measuring: it returns null for such
 * a font, and LineSkip and Width turn that into 0. Fonts keeps one Font per resource path on top
 * of this.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

// Opening at one size when the font is made tells at once whether its bytes are a font.
constexpr int kProbeSize = 16;

// Starts at 1 and never hands out a number twice in a run; the counter is not synchronized between
// threads.
std::uint64_t NextFontId() {
    static std::uint64_t last = 0;
    return ++last;
}

bool TtfStarted() {
    return TTF_WasInit() || TTF_Init() == 0;
}

// Nullopt means the file did not open; an empty file gives an empty vector instead.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::unique_ptr<Font> Font::FromResource(std::string_view resourcePath) {
    try {
        return std::unique_ptr<Font>(new Font(
            std::string(resourcePath), Resources::LoadBytes(resourcePath, {".ttf", ".otf"})));
    } catch (const ResourceError& error) {
        Log::Error(std::string("font not loaded: ") + error.what());
        return std::unique_ptr<Font>(new Font(std::string(resourcePath)));
    }
}

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) {
        Log::Error("font " + file.string() + " not loaded: the file cannot be read");
        return std::unique_ptr<Font>(new Font(file.string()));
    }
    return std::unique_ptr<Font>(new Font(file.string(), *std::move(bytes)));
}

Font::Font(std::string name) : name_(std::move(name)), id_(NextFontId()) {}

// The bytes must be in `bytes_` before the probe opens, because Open reads from the member and not
// from the parameter.
Font::Font(std::string name, std::vector<std::uint8_t> bytes)
    : name_(std::move(name)), id_(NextFontId()), bytes_(std::move(bytes)) {
    if (!TtfStarted()) {
        Log::Error("font " + name_ + " not loaded: SDL_ttf does not start: " + TTF_GetError());
        return;
    }
    TTF_Font* probe = Open(kProbeSize);
    if (!probe) {
        Log::Error("font " + name_ + " not loaded: " + TTF_GetError());
        return;
    }
    // The probe is kept as the handle for its size rather than closed, so the destructor frees it
    // with the others.
    handles_[kProbeSize] = probe;
    loaded_ = true;
}

Font::~Font() {
    // Quitting SDL_ttf would have closed the handles along with it.
    if (!TTF_WasInit()) {
        return;
    }
    for (const auto& [size, handle] : handles_) {
        if (handle) {
            TTF_CloseFont(handle);
        }
    }
}

TTF_Font* Font::Open(int pixelSize) {
    // The 1 makes SDL_ttf close the stream itself. The stream refers to the bytes without copying
    // them, so `bytes_` must not be changed or moved while handles are open.
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1,
                          pixelSize);
}

TTF_Font* Font::Handle(int pixelSize) {
    if (!loaded_) {
        return nullptr;
    }
    pixelSize = std::max(1, pixelSize);
    // Clamping comes before the lookup, so sizes 0 and 1 share one entry. Only a newly added entry
    // is opened; one found with null is returned as it is, without another try.
    const auto [found, added] = handles_.try_emplace(pixelSize, nullptr);
    if (added) {
        found->second = Open(pixelSize);
        if (!found->second) {
            Log::Error("font " + name_ + " does not open at " + std::to_string(pixelSize) +
                       " pixels: " + TTF_GetError());
        }
    }
    return found->second;
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* handle = Handle(pixelSize);
    return handle ? TTF_FontLineSkip(handle) : 0;
}

int Font::Width(std::string_view text, int pixelSize) {
    TTF_Font* handle = Handle(pixelSize);
    int width = 0;
    if (!handle || text.empty() ||
        TTF_SizeUTF8(handle, std::string(text).c_str(), &width, nullptr) != 0) {
        return 0;
    }
    return width;
}

Font& Fonts::Get(std::string_view resourcePath) {
    // std::less<> allows lookup by string_view without building a string. The fonts sit behind
    // pointers and are never erased, so returned references stay valid as the map grows.
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    auto found = fonts.find(resourcePath);
    if (found == fonts.end()) {
        found = fonts.emplace(std::string(resourcePath), Font::FromResource(resourcePath)).first;
    }
    return *found->second;
}

}  // namespace platform
