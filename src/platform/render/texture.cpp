#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

// No picture of the game comes near this; a larger one only costs memory, or the decoder.
constexpr std::uint32_t kLargestSide = 8192;
std::uint32_t maxWidth = kLargestSide;
std::uint32_t maxHeight = kLargestSide;

}  // namespace

void Texture::SetMaxSize(int width, int height) {
    // A renderer that names no limit keeps the game's own.
    auto limit = [](int side) {
        return side > 0 ? std::min(static_cast<std::uint32_t>(side), kLargestSide) : kLargestSide;
    };
    maxWidth = limit(width);
    maxHeight = limit(height);
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes,
                                          const std::string& name) {
    // SDL_image takes any format it recognises by its first bytes, whatever the type named; only
    // PNG bytes go on to a decoder. The signature is followed by the header chunk, whose first
    // fields are the width and the height.
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t kHeaderChunk[] = {'I', 'H', 'D', 'R'};
    constexpr std::size_t kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd ||
        !std::ranges::equal(bytes.first(std::size(kPngSignature)), kPngSignature) ||
        !std::ranges::equal(bytes.subspan(12, 4), kHeaderChunk)) {
        Log::Error("Cannot decode the picture of " + name + ": it is not a PNG");
        return nullptr;
    }
    auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t headerWidth = bigEndian(16);
    const std::uint32_t headerHeight = bigEndian(20);
    const int width = static_cast<int>(std::min<std::uint32_t>(headerWidth, INT_MAX));
    const int height = static_cast<int>(std::min<std::uint32_t>(headerHeight, INT_MAX));
    if (headerWidth > maxWidth || headerHeight > maxHeight) {
        // Refused before a single row is decoded: the decoder would take gigabytes for it, or
        // fail in the attempt.
        std::promise<Decoded> refused;
        refused.set_value({nullptr, "Cannot decode the picture of " + name + ": it is " +
                                        std::to_string(headerWidth) + "x" +
                                        std::to_string(headerHeight) + " pixels, more than the " +
                                        std::to_string(maxWidth) + "x" + std::to_string(maxHeight) +
                                        " the renderer can draw"});
        return std::shared_ptr<Texture>(new Texture(refused.get_future(), name, width, height));
    }
    std::future<Decoded> decoding = std::async(
        std::launch::async, [copy = std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name] {
            Decoded decoded = Decode(copy, name);
            // SDL lets go of a thread's error text by itself only on threads it started.
            SDL_TLSCleanup();
            return decoded;
        });
    return std::shared_ptr<Texture>(new Texture(std::move(decoding), name, width, height));
}

Texture::Decoded Texture::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!decoded) {
        return {nullptr, "Cannot decode the picture of " + name + ": " + IMG_GetError()};
    }
    SDL_Surface* rgba = ToRgba(decoded);
    if (!rgba) {
        return {nullptr, "Cannot convert the picture of " + name + ": " + SDL_GetError()};
    }
    return {rgba, {}};
}

SDL_Surface* Texture::ToRgba(SDL_Surface* surface) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) {
        Log::Error("Cannot convert the picture of " + name + ": " + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::move(name)));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
        return FromSurface(pixel, "white");
    }();
    return white;
}

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), width_(surface->w), height_(surface->h) {}

Texture::Texture(std::future<Decoded> decoding, std::string name, int width, int height)
    : decoding_(std::move(decoding)), name_(std::move(name)), width_(width), height_(height) {}

Texture::~Texture() {
    // A texture of a renderer that is gone went with it.
    if (uploaded_ && uploadedTo_ == Renderer::LiveGeneration()) {
        SDL_DestroyTexture(uploaded_);
    }
    if (decoding_.valid()) {
        SDL_FreeSurface(decoding_.get().surface);
    }
    SDL_FreeSurface(surface_);
}

const SDL_Surface* Texture::surface() {
    if (decoding_.valid()) {
        Decoded decoded = decoding_.get();
        surface_ = decoded.surface;
        if (!surface_) {
            Log::Error(decoded.error);
        }
    }
    return surface_;
}

SDL_Texture* Texture::On(SDL_Renderer* renderer) {
    // A failed upload is not tried again on the same renderer, so it is logged once.
    if (uploadedTo_ == Renderer::LiveGeneration()) {
        return uploaded_;
    }
    uploadedTo_ = Renderer::LiveGeneration();
    if (!surface()) {
        uploaded_ = nullptr;
        return nullptr;
    }
    uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!uploaded_) {
        Log::Error("Cannot upload the picture of " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
    return uploaded_;
}

}  // namespace platform
