#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/store/key_value_store.h"
#include "support/temp_folder.h"

namespace {

using bench_support::TempFolder;

// What the end of a level does: one best score written through to disk.
void BM_SetInt(benchmark::State& state) {
    TempFolder folder;
    platform::KeyValueStore store(folder.path / "progress.db");
    int score = 0;
    for (auto _ : state) {
        store.SetInt("best/survival", ++score);
    }
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    TempFolder folder;
    platform::KeyValueStore store(folder.path / "progress.db");
    store.SetInt("best/survival", 120);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("best/survival", 0));
    }
}
BENCHMARK(BM_GetInt);

}  // namespace
