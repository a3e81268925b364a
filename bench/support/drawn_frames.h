#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace bench_support {

// Times whole frames of `scene`, its steps and its drawing. A headless frame is drawn only when
// read, so one pixel is read back after each: the time is the whole frame's, drawn at full size.
inline void TimeDrawnFrames(benchmark::State& state, platform::Scene& scene,
                            platform::Renderer& renderer) {
    scene.stages().render = [&] { platform::DrawFrame(scene, renderer, platform::Color::Black()); };
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(renderer.ReadFrame({0, 0, 1, 1}));
    }
}

// Times frames of `scene` (its drawing set up already) while `refresh`, run outside the time
// measured before the first of every `framesPerRefresh` frames, keeps what they show in play;
// with `painted`, a pixel is read back after each frame so that it is really drawn. `ended`
// looks at each frame once it has ended, outside the time measured.
template <class Refresh>
void TimeRefreshedFrames(benchmark::State& state, platform::Scene& scene,
                         platform::Renderer& renderer, int framesPerRefresh, Refresh refresh,
                         bool painted = true, const std::function<void()>& ended = {}) {
    int frame = 0;
    for (auto _ : state) {
        if (++frame % framesPerRefresh == 0) {
            state.PauseTiming();
            refresh();
            state.ResumeTiming();
        }
        scene.RunFrame(1.0f / 60.0f);
        if (painted) {
            benchmark::DoNotOptimize(renderer.ReadFrame({0, 0, 1, 1}));
        }
        if (ended) {
            state.PauseTiming();
            ended();
            state.ResumeTiming();
        }
    }
}

}  // namespace bench_support
