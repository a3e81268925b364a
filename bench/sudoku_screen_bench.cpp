#include <benchmark/benchmark.h>

#include <optional>

#include "games/sudoku/draggable.h"
#include "games/sudoku/drop_zone.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/render/draw_order.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "screens/level_complete.h"
#include "support/covered_pixels.h"
#include "support/drawn_frames.h"
#include "support/game_after_splash.h"
#include "widgets/star_burst.h"

namespace {

using namespace platform;
using trio::StarBurst;
using trio::SudokuGame;

// The whole game, built as the game builds it, with the sudoku on screen once the splash is gone.
struct SudokuOnScreen : bench_support::GameAfterSplash {
    explicit SudokuOnScreen(const Settings& settings = {}) : GameAfterSplash(settings) {
        game().gameObject().SetActive(true);
        game().PlaySudoku();
        RunFor(0.5);
    }

    static SudokuGame& game() { return *SudokuGame::I; }
    // Puts the solution's emoji on every free cell, as accepted drops would; the last one wins.
    void FillTheBoard() {
        const trio::Sudoku& board = *game().sudoku();
        for (int r = 0; r < trio::Sudoku::Size; ++r) {
            for (int c = 0; c < trio::Sudoku::Size; ++c) {
                if (board.Matrix()[r][c] != trio::Sudoku::FreeCell) {
                    continue;
                }
                const int value = board.Solution()[r][c];
                GameObject& slot = game().GetObject("Emoji" + std::to_string(value + 1));
                GameObject& cell =
                    game().GetObject("matrix" + std::to_string(r + 1) + std::to_string(c + 1));
                slot.Child(0).GetBehaviour<trio::Draggable>()->SetToDropZone(
                    cell.transform(), *cell.GetBehaviour<trio::DropZone>());
            }
        }
    }
};

// Starting a level: the cells freed, a new board, its given emoji placed, the bar started. The
// frame that removes the last level's emoji runs outside the timing.
void BM_PlaySudoku(benchmark::State& state) {
    SudokuOnScreen sudoku;
    for (auto _ : state) {
        SudokuOnScreen::game().PlaySudoku();
        state.PauseTiming();
        sudoku.scene->RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaySudoku)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Frames of the second after a win, while all sixteen cells pulse and their stars fly. After each
// such second the stars are left to die down, untimed, and the cells pulse again. Headless, a
// pixel is read back after each frame, so each frame is painted at full size.
// With `pixels`, each frame's drawings are measured there.
void RunWinPulseFrames(benchmark::State& state, bool headless,
                       bench_support::CoveredPixels* pixels = nullptr) {
    SudokuOnScreen sudoku({.headless = headless});
    if (!sudoku.started()) {
        state.SkipWithError("no display could be opened");
        return;
    }
    sudoku.FillTheBoard();
    // The level complete screen comes after the win's wait; this looks at the board.
    sudoku.RunFor(StarBurst::kLongestLife);
    trio::LevelComplete::I->gameObject().SetActive(false);
    const auto pulseAgain = [&sudoku] {
        sudoku.RunFor(StarBurst::kLongestLife);
        for (int row = 0; row < trio::Sudoku::Size; ++row) {
            SudokuOnScreen::game().TweenIfFilledRow(row);
        }
    };
    pulseAgain();
    if (!pixels) {
        bench_support::TimeRefreshedFrames(state, *sudoku.scene, sudoku.renderer(), 60, pulseAgain,
                                           headless);
        return;
    }
    bench_support::TimeRefreshedFrames(state, *sudoku.scene, sudoku.renderer(), 60, pulseAgain,
                                       false, [&] { pixels->Add(sudoku.renderer().lastFrame()); });
    pixels->Report(state);
}

// A frame of the win's pulse drawn at the screen's full size.
void BM_FrameOfTheWinPulse(benchmark::State& state) {
    RunWinPulseFrames(state, true);
}
BENCHMARK(BM_FrameOfTheWinPulse)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frames shown in a window of the screen's size (on a display that holds one; see
// bench/window_cost.py). Needs a display.
void BM_WindowFrameOfTheWinPulse(benchmark::State& state) {
    RunWinPulseFrames(state, false);
}
BENCHMARK(BM_WindowFrameOfTheWinPulse)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The pixels that the drawings of a frame of the win's pulse cover, by kind of picture, overdraw
// counted: what the rasteriser shades when the whole frame is painted.
void BM_PixelsOfTheWinPulse(benchmark::State& state) {
    bench_support::CoveredPixels pixels(1080, 1920);
    RunWinPulseFrames(state, true, &pixels);
}
BENCHMARK(BM_PixelsOfTheWinPulse)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
