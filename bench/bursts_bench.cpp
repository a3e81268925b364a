#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "forms/form.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "screens/lobby.h"
#include "support/drawn_frames.h"
#include "support/game_after_splash.h"
#include "widgets/star_burst.h"

namespace {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kStarsPerBurst = 30;
// Younger than the shortest life of a star, so every star of a burst is still in flight.
constexpr int kFramesPerVolley = 45;

// The game built as it starts, with the sudoku screen shown in place of the lobby.
struct SudokuOnShow : bench_support::GameAfterSplash {
    SudokuOnShow() {
        trio::Lobby::I->gameObject().SetActive(false);
        trio::SudokuGame::I->gameObject().SetActive(true);
        // The first frame drawn decodes the screen's pictures and the star's: that is paid
        // once, when the screen is first shown, and is not what a frame costs.
        Volley();
        renderer().ReadFrame({0, 0, 1, 1});
    }

    // Clears the stars of the last volley and bursts 30 stars from each of three cells, as
    // the games burst them, then lets the new stars take their first frame.
    void Volley() {
        for (const char* cell : {"matrix11", "matrix23", "matrix42"}) {
            GameObject& object = trio::SudokuGame::I->GetObject(cell);
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                scene->Destroy(object.Child(i));
            }
            for (int i = 0; i < kStarsPerBurst; ++i) {
                scene->CreateObject("star", &object).AddBehaviour<trio::StarBurst>();
            }
        }
        scene->RunFrame(kStep);
    }
};

// A frame of the sudoku screen at 1080 × 1920 with three bursts of 30 stars in flight, its
// steps and its drawing at full size (one pixel is read back, so the frame is really drawn).
// A fresh volley replaces the stars every 45 frames, outside the time measured.
void BM_FrameOfThreeBurstsOverTheSudokuScreen(benchmark::State& state) {
    SudokuOnShow game;
    bench_support::TimeRefreshedFrames(state, *game.scene, game.renderer(), kFramesPerVolley,
                                       [&game] { game.Volley(); });
}
BENCHMARK(BM_FrameOfThreeBurstsOverTheSudokuScreen)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
