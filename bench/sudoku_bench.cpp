#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/helper.h"
#include "core/progress_store.h"
#include "games/sudoku/sudoku.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/store/key_value_store.h"
#include "support/temp_folder.h"

namespace {

using bench_support::TempFolder;

// A screen that shows nothing.
class QuietScreen : public trio::SudokuListener {
  public:
    void SetAttemptsValue(int) override {}
    void SetScoreValue(int) override {}
    void SetLevelValue(int) override {}
    void GameOver() override {}
    void GameWin() override {}
    int GetEmojiSudokuValue(trio::Emoji) const override { return -1; }
};

// The board of a level with the most cells to free, its level, score and settings read from a
// store on disk as in the game.
void BM_BuildSudokuBoard(benchmark::State& state) {
    TempFolder folder;
    platform::KeyValueStore store(folder.path / "progress.db");
    trio::ProgressStore::Use(&store);
    trio::Helper::LoadConfig(R"({"survivConfig": {"startedSeconds": 45, "level": {}},
                                 "sparaConfig": {"level": {}},
                                 "sudokuConfig": {"level": {"1": {"errorLimit": 7, "excess": 8}}}})");
    trio::Helper::Game::SetLevel("sudoku", 20);
    trio::Helper::Game::SetScore("sudoku", 4200);
    const platform::Log::Sink previous = platform::Log::SetSink([](platform::LogLevel, auto) {});
    platform::Random::Seed(7);
    QuietScreen screen;
    for (auto _ : state) {
        trio::Sudoku board(screen);
        benchmark::DoNotOptimize(board.Matrix());
    }
    platform::Log::SetSink(previous);
    trio::ProgressStore::Use(nullptr);
}
BENCHMARK(BM_BuildSudokuBoard)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
