#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/key_value_store.h"

namespace {

// A folder of its own for the store file, removed when the benchmark is done.
struct TempFolder {
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "emoji-trio-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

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
