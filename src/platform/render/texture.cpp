#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/scene/log.h"

namespace platform {

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes,
                                          const std::string& name) {
    // SDL_image takes any format it recognises by its first bytes, whatever the type named; only
    // PNG bytes go on to a decoder.
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::ranges::equal(bytes.first(std::min(bytes.size(), std::size(kPngSignature))),
                            kPngSignature)) {
        Log::Error("Cannot decode the picture of " + name + ": it is not a PNG");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!decoded) {
        Log::Error("Cannot decode the picture of " + name + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(decoded, name);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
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

Texture::~Texture() {
    // A texture of a renderer that is gone went with it.
    if (uploaded_ && uploadedTo_ == Renderer::LiveGeneration()) {
        SDL_DestroyTexture(uploaded_);
    }
    SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::On(SDL_Renderer* renderer) {
    // A failed upload is not tried again on the same renderer, so it is logged once.
    if (uploadedTo_ == Renderer::LiveGeneration()) {
        return uploaded_;
    }
    uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_);
    uploadedTo_ = Renderer::LiveGeneration();
    if (!uploaded_) {
        Log::Error("Cannot upload the picture of " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
    return uploaded_;
}

}  // namespace platform
