#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "platform/render/frame_pacer.h"
#include "support/bare_window.h"

namespace {

using namespace platform;

// The least a window frame with a 16 × 24 px change can cost where GL draws on the CPU and frames
// reach the window through its surface, as the game's do there: a bare window paints that
// rectangle into a window-sized target, reads it back into the window's surface and sends it to
// the display, paced as the game paces frames. Against BM_WindowLobbyFrameWithASmallChange it
// tells the driver's share of a small change from the game's. Needs a display.
void BM_WindowBareSmallChange(benchmark::State& state) {
    const bench_support::BareWindow bare(SDL_RENDERER_TARGETTEXTURE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = bare.open() ? SDL_GetWindowSurface(bare.window) : nullptr;
    SDL_Texture* copy = nullptr;
    if (surface) {
        copy = SDL_CreateTexture(bare.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                 surface->w, surface->h);
    }
    if (!copy) {
        state.SkipWithError("no display with a window surface could be opened");
        return;
    }
    SDL_Renderer* renderer = bare.renderer;
    SDL_SetRenderTarget(renderer, copy);
    SDL_RenderClear(renderer);
    FramePacer pacer(60);
    // One more pixel on each side, as the game repaints for the smoothing of edges.
    const SDL_Rect changed{540, 700, 18, 26};
    int shade = 0;
    for (auto _ : state) {
        SDL_PumpEvents();
        shade = (shade + 1) % 64;
        SDL_SetRenderTarget(renderer, copy);
        SDL_RenderSetClipRect(renderer, &changed);
        SDL_SetRenderDrawColor(renderer, 200, shade, 40, 255);
        SDL_RenderFillRect(renderer, nullptr);
        auto* pixels = static_cast<Uint8*>(surface->pixels) + changed.y * surface->pitch +
                       changed.x * surface->format->BytesPerPixel;
        SDL_RenderReadPixels(renderer, &changed, surface->format->format, pixels, surface->pitch);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_UpdateWindowSurfaceRects(bare.window, &changed, 1);
        pacer.Rest(true, 0);
    }
    SDL_DestroyTexture(copy);
}
BENCHMARK(BM_WindowBareSmallChange)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
