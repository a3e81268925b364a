#include <benchmark/benchmark.h>

#include "core/helper.h"
#include "games/pairs/spara_card.h"
#include "games/pairs/spara_game.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "screens/lobby.h"
#include "support/game_after_splash.h"
#include "widgets/star_burst.h"

namespace {

using namespace platform;

constexpr float kStep = bench_support::GameAfterSplash::kStep;
// The most stars a found pair bursts from one of its cards.
constexpr int kStarsPerBurst = 39;
// Younger than the shortest life of a star, so every star of a burst is still in flight.
constexpr int kFramesPerVolley = 45;
// Well inside the five and a half seconds a five-column board shows its faces.
constexpr int kFramesPerDeal = 300;
// The configured levels of five columns by six rows: thirty animated emoji.
constexpr int kLargestBoardLevel = 16;

// The game built as it starts, with the pairs screen shown in place of the lobby and a run
// stored at a level of the largest board.
struct PairsOnShow : bench_support::GameAfterSplash {
    explicit PairsOnShow(const Settings& settings) : GameAfterSplash(settings) {
        trio::Helper::Game::SetLevel(trio::SparaGame::GameName, kLargestBoardLevel);
        trio::Helper::Game::SetWin(trio::SparaGame::GameName, true);
        trio::Lobby::I->gameObject().SetActive(false);
        game().gameObject().SetActive(true);
    }
    trio::SparaGame& game() const { return *trio::SparaGame::I; }

    // Deals the level anew and lets its first frame lay the board out.
    void Deal() {
        game().StartGame();
        scene->RunFrame(kStep);
    }
    // Bursts the stars of one card of a found pair and lets them take their first frame.
    void Volley() {
        GameObject& item = game().cards().front()->gameObject();
        for (std::size_t i = 0; i < item.ChildCount(); ++i) {
            if (item.Child(i).GetBehaviour<trio::StarBurst>()) {
                scene->Destroy(item.Child(i));
            }
        }
        game().cards().front()->Celebrate(kStarsPerBurst);
        scene->RunFrame(kStep);
    }
};

// Frames of the pairs screen at 1080 × 1920 showing the faces of a board of thirty animated emoji,
// with the 39 stars of a found pair's card in flight, their steps and their drawing. A fresh
// burst replaces the stars every 45 frames and a fresh deal keeps the faces up, both outside the
// time measured. Headless, a pixel is read back after each, so the frame is really drawn.
void RunLargestBoardFrames(benchmark::State& state, bool headless) {
    PairsOnShow game({.headless = headless});
    if (!game.started()) {
        state.SkipWithError("no display could be opened");
        return;
    }
    game.Deal();
    // The first frame drawn decodes the screen's pictures, the emoji and the star's: that is paid
    // once, when the screen is first shown, and is not what a frame costs.
    game.Volley();
    game.renderer().ReadFrame({0, 0, 1, 1});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (frame % kFramesPerDeal == 0 || frame % kFramesPerVolley == 0) {
            state.PauseTiming();
            if (frame % kFramesPerDeal == 0) {
                game.Deal();
            }
            game.Volley();
            state.ResumeTiming();
        }
        game.scene->RunFrame(kStep);
        if (headless) {
            benchmark::DoNotOptimize(game.renderer().ReadFrame({0, 0, 1, 1}));
        }
    }
}

// Such a frame drawn at the screen's full size.
void BM_FrameOfTheLargestBoardFaceUpWithAPairsBurst(benchmark::State& state) {
    RunLargestBoardFrames(state, true);
}
BENCHMARK(BM_FrameOfTheLargestBoardFaceUpWithAPairsBurst)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The same frames shown in a window of the screen's size (on a display that holds one; see
// bench/window_cost.py). Needs a display.
void BM_WindowFrameOfTheLargestBoardWithAPairsBurst(benchmark::State& state) {
    RunLargestBoardFrames(state, false);
}
BENCHMARK(BM_WindowFrameOfTheLargestBoardWithAPairsBurst)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Dealing a level of the largest board and building its thirty cards with their emoji, in place
// of the last level's, with the frame that lays the board out and lets the old one go (not
// drawn). The emoji's animation data is loaded by the first deal and kept, as in the game.
void BM_DealAndBuildTheLargestLevel(benchmark::State& state) {
    PairsOnShow game({.drawn = false});
    game.Deal();
    for (auto _ : state) {
        game.Deal();
        benchmark::DoNotOptimize(game.game().cards().data());
    }
    state.counters["cards"] = static_cast<double>(game.game().cards().size());
}
BENCHMARK(BM_DealAndBuildTheLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
