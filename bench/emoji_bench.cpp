#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "core/helper.h"
#include "core/smile.h"
#include "forms/xml_renderer.h"
#include "platform/animation/animation_factory.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/scene.h"
#include "support/drawn_frames.h"

namespace {

using namespace platform;

// Frames of an empty 1080 × 1920 screen, or of one showing the largest pairs board: 30 animated
// emoji, 5 columns of 6 at half size, updated and drawn. The emoji's share of a frame is the
// difference between the two.
void RunFrames(benchmark::State& state, bool withEmoji) {
    Screen::Set(1080, 1920, 441, "en");
    trio::XmlRenderer::SetRequiredReferenceHeight(1920);
    SortingLayers::Configure({"Default", "Smiles"});
    Renderer renderer({.headless = true, .width = 1080, .height = 1920});
    Scene scene;
    if (withEmoji) {
        for (int cell = 0; cell < 30; ++cell) {
            GameObject& parent = scene.CreateObject("cell" + std::to_string(cell));
            parent.transform().SetLocalPosition(
                {120.0f + (cell % 5) * 210.0f, 300.0f + (cell / 5) * 240.0f});
            auto& emoji = trio::Helper::GetAnimatedEmoji(
                static_cast<trio::Emoji>(cell % trio::kEmojiCount), 0.5f);
            emoji.gameObject().SetParent(&parent, false);
            emoji.gameObject().GetBehaviour<trio::Smile>()->CorrectPosition();
        }
    }
    bench_support::TimeDrawnFrames(state, scene, renderer);
    AnimationFactory::Clear();
}

void BM_FrameEmpty(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);

void BM_FrameOf30AnimatedEmoji(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameOf30AnimatedEmoji)->Unit(benchmark::kMillisecond);

}  // namespace
