#include <benchmark/benchmark.h>

#include <string>

#include "app/state_file.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"

namespace {

// The state of a run whose store holds a hundred thousand keys: listing them must stay linear.
void BM_StateOfAHundredThousandKeys(benchmark::State& state) {
    platform::KeyValueStore store(platform::KeyValueStore::kInMemory);
    {
        platform::KeyValueStore::Action filling(store);
        for (int i = 0; i < 100'000; ++i) {
            store.SetInt("key" + std::to_string(i), i);
        }
    }
    platform::Scene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::DescribeState(scene, store));
    }
}
BENCHMARK(BM_StateOfAHundredThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
