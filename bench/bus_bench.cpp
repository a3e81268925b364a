/*
 * Times one message sent through the messenger's shared static subscriptions to three handlers,
 * each adding one to its own counter.
 */
#include <benchmark/benchmark.h>

#include "core/messanger.h"

namespace {

struct Counter {
    int received = 0;
    void OnMessage(const trio::MessageArg&) { ++received; }
};

// The every-frame case: a message to an id with a few handlers.
void BM_PostToThreeHandlers(benchmark::State& state) {
    trio::Messanger::Clear();
    Counter counters[3];
    for (Counter& counter : counters) {
        trio::Messanger::Subscribe(trio::Events::PlayEffect,
                                   trio::Handler::Of<&Counter::OnMessage>(&counter));
    }
    const trio::MessageArg arg = "effects/click";
    for (auto _ : state) {
        trio::Messanger::SendMessage(trio::Events::PlayEffect, arg);
    }
    benchmark::DoNotOptimize(counters[0].received);
    // The handlers hold pointers to counters in this function's frame, so they are dropped before
    // it returns.
    trio::Messanger::Clear();
}
BENCHMARK(BM_PostToThreeHandlers);

}  // namespace
