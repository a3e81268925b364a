#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/draw_order.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/bare_window.h"
#include "support/drawn_frames.h"
#include "support/game_after_splash.h"

namespace {

using namespace platform;

// A round, soft-edged 128 px picture, like an emoji: alpha falls off towards its rim.
std::shared_ptr<Sprite> SoftDisc() {
    constexpr int kSide = 128;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f) / (kSide / 2.0f);
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = 250;
            p[1] = 200;
            p[2] = 40;
            p[3] = static_cast<Uint8>(std::clamp(1.2f - d, 0.0f, 1.0f) * 255);
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromSurface(surface, "disc");
    sprite->rect = {0, 0, kSide, kSide};
    sprite->pixelsPerUnit = 1;
    return sprite;
}

class Spinner : public Behaviour {
  public:
    explicit Spinner(float speed) : speed_(speed) {}

  protected:
    void Frame() override { transform().Rotate(speed_ * Time::deltaTime()); }

  private:
    float speed_;
};

// 200 turning, alpha-blended sprites under 30 labels, on a 1080 × 1920 screen.
void FillWithSpritesAndLabels(Scene& scene, const std::shared_ptr<Sprite>& disc) {
    Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        auto& sprite =
            scene.CreateObject("smile" + std::to_string(i)).AddBehaviour<SpriteRenderer>();
        sprite.sprite = disc;
        sprite.transform().SetLocalPosition(
            {Random::Range(0.0f, 1080.0f), Random::Range(0.0f, 1920.0f)});
        sprite.gameObject().AddBehaviour<Spinner>(Random::Range(-180.0f, 180.0f));
    }
    GameObject& canvasObject = CreateScreenCanvas(scene, "Canvas", {1080, 1920}).gameObject();
    for (int i = 0; i < 30; ++i) {
        GameObject& label = scene.CreateObject("txt" + std::to_string(i), &canvasObject);
        RectTransform& rect = label.MakeRect();
        rect.SetSizeDelta({500, 60});
        rect.SetAnchoredPosition({0, 900.0f - i * 62.0f});
        auto& text = label.AddBehaviour<Text>();
        text.SetText("Level " + std::to_string(i + 1) + " · score " + std::to_string(i * 150));
        text.fontSize = 40;
        text.alignment = TextAnchor::MiddleCenter;
    }
}

// One frame of the scene above, its steps and its drawing at the screen's full size (as every
// frame was drawn before windows drew at their own size). The process's CPU time counts the GL
// driver's threads too.
void BM_FrameOfSpritesAndLabels(benchmark::State& state) {
    Renderer renderer({.headless = true, .width = 1080, .height = 1920});
    Scene scene;
    const auto disc = SoftDisc();
    FillWithSpritesAndLabels(scene, disc);
    bench_support::TimeDrawnFrames(state, scene, renderer);
}
BENCHMARK(BM_FrameOfSpritesAndLabels)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A window for the 1080 × 1920 screen, or none, with the benchmark skipped, without a display.
std::optional<Renderer> WindowOrSkip(benchmark::State& state) {
    try {
        return std::optional<Renderer>(std::in_place, Renderer::Settings{.headless = false});
    } catch (const RenderError& error) {
        state.SkipWithError(error.what());
        return std::nullopt;
    }
}

// The same frames shown in a window that the display makes smaller than the screen (540 × 960
// on a display 1011 pixels high, as bench/window_cost.py sets up), paced as the game paces them.
// Needs a display.
void BM_WindowFrameOfSpritesAndLabels(benchmark::State& state) {
    std::optional<Renderer> renderer = WindowOrSkip(state);
    if (!renderer) {
        return;
    }
    Scene scene;
    const auto disc = SoftDisc();
    FillWithSpritesAndLabels(scene, disc);
    scene.stages().render = [&] { DrawFrame(scene, *renderer, Color::Black()); };
    FramePacer pacer(renderer->refreshRate());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer->sdl(), &width, &height);
    for (auto _ : state) {
        SDL_PumpEvents();
        scene.RunFrame(1.0f / 60.0f);
        pacer.Rest(renderer->lastFrameChanged(), 0);
    }
    state.counters["window_width"] = width;
    state.counters["window_height"] = height;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowFrameOfSpritesAndLabels)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The yardstick of the busy frames: a bare window of the screen's size (on a display that holds
// one; see bench/window_cost.py) with the renderer the game prefers and nothing of the game,
// cleared all over and presented each frame, as bench/bare_window does once. Needs a display.
void BM_WindowBareClearAndPresent(benchmark::State& state) {
    const bench_support::BareWindow bare(SDL_RENDERER_PRESENTVSYNC);
    if (!bare.open()) {
        state.SkipWithError("no display could be opened");
        return;
    }
    int shade = 0;
    for (auto _ : state) {
        SDL_PumpEvents();
        // Another colour each frame, so that no driver can skip the clear.
        shade = (shade + 1) % 64;
        SDL_SetRenderDrawColor(bare.renderer, shade, 0, 0, 255);
        SDL_RenderClear(bare.renderer);
        SDL_RenderPresent(bare.renderer);
    }
}
BENCHMARK(BM_WindowBareClearAndPresent)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The game's lobby, built as the game builds it and left standing once the splash is gone.
struct Lobby : bench_support::GameAfterSplash {
    using GameAfterSplash::GameAfterSplash;
};

// A frame of the lobby drawn at the screen's full size, as every frame was drawn before windows
// drew at their own size.
void BM_LobbyFrameAtFullSize(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) {
        lobby.scene->RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(lobby.renderer().ReadFrame({0, 0, 1, 1}));
    }
}
BENCHMARK(BM_LobbyFrameAtFullSize)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A frame of the lobby asked for and recorded but not painted (a headless frame is painted only
// when its pixels are read): the game's own share of a frame, its steps and its drawings.
void BM_LobbyFrameRecorded(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) {
        lobby.scene->RunFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LobbyFrameRecorded)->Unit(benchmark::kMicrosecond);

// A frame of the lobby painted in a window of 540 × 960 (see BM_WindowFrameOfSpritesAndLabels),
// painted again each time as if something on it moved. Needs a display.
void BM_WindowLobbyFrame(benchmark::State& state) {
    Lobby lobby({.headless = false});
    if (!lobby.started()) {
        state.SkipWithError("no display could be opened");
        return;
    }
    Renderer& renderer = lobby.renderer();
    FramePacer pacer(renderer.refreshRate());
    for (auto _ : state) {
        SDL_PumpEvents();
        renderer.RequestRepaint();
        lobby.scene->RunFrame(1.0f / 60.0f);
        pacer.Rest(renderer.lastFrameChanged(), 0);
    }
}
BENCHMARK(BM_WindowLobbyFrame)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A frame of the lobby in a window (see BM_WindowFrameOfSpritesAndLabels) in which only a
// 16 × 24 px picture changed: it steps a whole pixel to and fro, as the end of a countdown bar
// does. What it costs should follow the area changed, not the window. Needs a display.
void BM_WindowLobbyFrameWithASmallChange(benchmark::State& state) {
    Lobby lobby({.headless = false});
    if (!lobby.started()) {
        state.SkipWithError("no display could be opened");
        return;
    }
    const auto disc = SoftDisc();
    auto& mark = lobby.scene->CreateObject("mark").AddBehaviour<SpriteRenderer>();
    mark.sprite = disc;
    mark.transform().SetLocalScale({16.0f / 128, 24.0f / 128});
    Renderer& renderer = lobby.renderer();
    FramePacer pacer(renderer.refreshRate());
    lobby.RunFor(0.5);
    int frame = 0;
    for (auto _ : state) {
        SDL_PumpEvents();
        // Two window pixels at 540 × 960, one at 1080 × 1920.
        mark.transform().SetLocalPosition({540.0f + 2 * (++frame % 2), 1200.0f});
        lobby.scene->RunFrame(1.0f / 60.0f);
        pacer.Rest(renderer.lastFrameChanged(), 0);
    }
}
BENCHMARK(BM_WindowLobbyFrameWithASmallChange)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
