/*
 * Reads part of the painted frame back into memory and turns a blurred copy of it into a texture.
 * BlurredFrameCopy takes its pixels from ReadFrame, blurs them and hands them to SDL as a surface.
 * A failed read travels as an empty FramePixels.
 */
#include "platform/render/frame_copy.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/pixel_blur.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace platform {

FramePixels Renderer::ReadFrame(Rect region) {
    // Rounds outwards to whole pixels, then clips to the screen: x 10.4 with width 5.2 reads
    // columns 10 up to 16, six in all.
    const int left = std::max(0, static_cast<int>(std::floor(region.x)));
    const int bottom = std::max(0, static_cast<int>(std::floor(region.y)));
    const int right = std::min(width_, static_cast<int>(std::ceil(region.x + region.width)));
    const int top = std::min(height_, static_cast<int>(std::ceil(region.y + region.height)));
    if (right <= left || top <= bottom) {
        return {};
    }
    // In the middle of a frame the batches recorded so far are painted, otherwise the frame last
    // shown. Both outcomes restore the default target before releasing the full-size one.
    if (!PaintFullSize(inFrame_ ? recording_ : shown_)) {
        SDL_SetRenderTarget(renderer_, nullptr);
        ReleaseFullSize();
        return {};
    }
    FramePixels pixels{right - left, top - bottom, {}};
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    // SDL counts rows from the top while the region counts upwards: with height_ 1080 and top 300,
    // reading starts at row 780.
    const SDL_Rect area{left, height_ - top, pixels.width, pixels.height};
    const bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32,
                                           pixels.rgba.data(), pixels.width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    ReleaseFullSize();
    return read ? pixels : FramePixels{};
}

std::shared_ptr<Texture> BlurredFrameCopy(Renderer& renderer, Rect region, int radius,
                                          int downscale) {
    const FramePixels blurred = BlurPixels(renderer.ReadFrame(region), radius, downscale);
    if (blurred.rgba.empty()) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, blurred.width, blurred.height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    // Goes row by row because the surface's pitch may be wider than width * 4, while the blurred
    // rows are packed tightly.
    for (int y = 0; y < blurred.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    blurred.rgba.data() + static_cast<std::size_t>(y) * blurred.width * 4,
                    static_cast<std::size_t>(blurred.width) * 4);
    }
    return Texture::FromSurface(surface, "blurred frame");
}

}  // namespace platform
