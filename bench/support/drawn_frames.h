#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace bench_support {

// Times whole frames of `scene`, its steps and its drawing. Reading one pixel back after each
// frame waits for the drawing to finish, so the time is the whole frame's.
inline void TimeDrawnFrames(benchmark::State& state, platform::Scene& scene,
                            platform::Renderer& renderer) {
    scene.stages().render = [&] { platform::DrawFrame(scene, renderer, platform::Color::Black()); };
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
        SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
}

}  // namespace bench_support
