#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "forms/ozpng_loader.h"
#include "games/survival/smile_destruction.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_game_probe.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/vector.h"
#include "screens/forms_helper.h"
#include "screens/lobby.h"
#include "support/covered_pixels.h"
#include "support/drawn_frames.h"
#include "support/game_after_splash.h"
#include "widgets/game_registry.h"
#include "widgets/star_burst.h"
#include "widgets/timer.h"

namespace {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;
// Three shattered emoji of 14 pieces each, and the most stars the win's four waves can bring.
constexpr int kShattered = 3;
constexpr int kWaves = 4;
constexpr int kStarsPerWave = 29;
// Younger than the shortest life of a star and of a piece, so that all of them are in play.
constexpr int kFramesPerVolley = 45;

// The survival screen with every slot filled by a row of five animated emoji, the top row still
// moving and the countdown held, on the game's physics.
struct FullPlayfield : bench_support::GameAfterSplash {
    explicit FullPlayfield(const Settings& settings = {}) : GameAfterSplash(settings) {
        trio::Lobby::I->gameObject().SetActive(false);
        trio::FormsHelper::ToGame(*trio::GameRegistry::Find("surviv"));
        trio::SurvivGame& game = *trio::SurvivGame::I;
        // Each row stopped right over the one below, so that none is cut.
        while (game.rows().size() < 11) {
            const auto& rows = game.rows();
            const float x = rows.size() == 1
                                ? 200
                                : rows[rows.size() - 2]->rectTransform()->anchoredPosition().x;
            RectTransform& newest = *rows.back()->rectTransform();
            newest.SetAnchoredPosition({x, newest.anchoredPosition().y});
            game.OnTapAction();
            scene->RunFrame(kStep);
        }
        game.timer().StopTimer();
        shadow = trio::OZPNGLoader::LoadOZPNG("emoji_shadow", 0);
        // The first frame drawn decodes the pictures: that is paid once, not every frame.
        Volley();
        renderer().ReadFrame({0, 0, 1, 1});
    }

    // Clears the last volley, then shatters three emoji high over the stack and bursts the win's
    // four waves of stars at once.
    void Volley() {
        trio::SurvivGameProbe::SetFragmentsGo(*trio::SurvivGame::I, true);
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (scene->Root(i).name() == "Star") {
                scene->Destroy(scene->Root(i));
            }
        }
        scene->RunFrame(kStep);
        trio::SurvivGameProbe::SetFragmentsGo(*trio::SurvivGame::I, false);
        const auto width = static_cast<float>(Screen::width());
        const auto height = static_cast<float>(Screen::height());
        for (int i = 0; i < kShattered; ++i) {
            auto& destruction =
                scene->CreateObject("Smile Destruction").AddBehaviour<trio::SmileDestruction>();
            destruction.InitSmileDestruction(shadow);
            destruction.transform().SetPosition({width * (0.3f + 0.2f * i), height * 0.75f, 0});
            destruction.Explode();
        }
        for (int wave = 0; wave < kWaves; ++wave) {
            const Vec3 at{width * (0.3f + 0.13f * wave), height * 0.5f, 0};
            for (int i = 0; i < kStarsPerWave; ++i) {
                GameObject& star = scene->CreateObject("Star");
                star.transform().SetPosition(at);
                star.AddBehaviour<trio::StarBurst>();
            }
        }
        scene->RunFrame(kStep);
    }

    std::shared_ptr<const Sprite> shadow;
};

// Runs frames of the full playfield, a fresh volley of pieces and stars every 45 frames outside
// the time measured; `painted` reads a pixel back after each, so that the frame is really drawn.
// With `pixels`, each frame's drawings are measured there.
void RunBusiestFrames(benchmark::State& state, bool painted, bool headless = true,
                      bench_support::CoveredPixels* pixels = nullptr) {
    FullPlayfield game({.headless = headless});
    if (!game.started()) {
        state.SkipWithError("no display could be opened");
        return;
    }
    const auto volley = [&game] { game.Volley(); };
    if (!pixels) {
        bench_support::TimeRefreshedFrames(state, *game.scene, game.renderer(), kFramesPerVolley,
                                           volley, painted);
        return;
    }
    bench_support::TimeRefreshedFrames(state, *game.scene, game.renderer(), kFramesPerVolley,
                                       volley, false,
                                       [&] { pixels->Add(game.renderer().lastFrame()); });
    pixels->Report(state);
}

// The survival game's busiest frame at 1080 × 1920: eleven rows of five animated emoji, 42
// pieces of shattered emoji in flight and 116 stars of the win's waves, with its physics, its
// steps and its drawing painted at full size.
void BM_BusiestSurvivalFrame(benchmark::State& state) {
    RunBusiestFrames(state, true);
}
BENCHMARK(BM_BusiestSurvivalFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same frame recorded but not painted: the game's own share, its physics, its steps and its
// drawings, without the rasteriser's.
void BM_BusiestSurvivalFrameRecorded(benchmark::State& state) {
    RunBusiestFrames(state, false);
}
BENCHMARK(BM_BusiestSurvivalFrameRecorded)->Unit(benchmark::kMillisecond);

// The same frame shown in a window of the screen's size (on a display that holds one; see
// bench/window_cost.py), as the game paints a window. Needs a display.
void BM_WindowBusiestSurvivalFrame(benchmark::State& state) {
    RunBusiestFrames(state, false, false);
}
BENCHMARK(BM_WindowBusiestSurvivalFrame)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The pixels that the drawings of the busiest frame cover, by kind of picture, overdraw counted:
// what the rasteriser shades when the whole frame is painted.
void BM_PixelsOfTheBusiestSurvivalFrame(benchmark::State& state) {
    bench_support::CoveredPixels pixels(1080, 1920);
    RunBusiestFrames(state, false, true, &pixels);
}
BENCHMARK(BM_PixelsOfTheBusiestSurvivalFrame)->Unit(benchmark::kMillisecond)->Iterations(225);

}  // namespace
