#include <benchmark/benchmark.h>

#include "app/frame_recorder.h"
#include "support/temp_folder.h"

namespace {

// A whole screen of a soft gradient with a square of another colour at `offset`, as a moving
// emoji over a backdrop.
platform::FramePixels ScreenWithSquareAt(int offset) {
    platform::FramePixels frame{1080, 1920, {}};
    frame.rgba.resize(1080u * 1920u * 4u);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool square = x >= offset && x < offset + 160 && y >= 900 && y < 1060;
            std::uint8_t* pixel = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
            pixel[0] = square ? 250 : static_cast<std::uint8_t>(90 + y / 16);
            pixel[1] = square ? 200 : static_cast<std::uint8_t>(60 + x / 12);
            pixel[2] = square ? 40 : 220;
            pixel[3] = 255;
        }
    }
    return frame;
}

// What a recorded run pays for each frame taken (ten a second): the shrink, the comparison with
// the frame before, and the changed rectangle kept aside.
void BM_RecordAScreenFrame(benchmark::State& state) {
    bench_support::TempFolder folder;
    app::FrameRecorder recorder(folder.path / "run.png");
    const platform::FramePixels frames[] = {ScreenWithSquareAt(100), ScreenWithSquareAt(140)};
    double time = 0;
    int frame = 0;
    for (auto _ : state) {
        recorder.Add(frames[frame ^= 1], time += 0.1);
    }
    recorder.Finish();
}
BENCHMARK(BM_RecordAScreenFrame)->Unit(benchmark::kMillisecond);

// The pause at the end of a recorded run of ten seconds: the palette chosen, every change
// written in it.
void BM_FinishATenSecondRecording(benchmark::State& state) {
    bench_support::TempFolder folder;
    std::vector<platform::FramePixels> frames;
    for (int i = 0; i < 100; ++i) {
        frames.push_back(ScreenWithSquareAt(100 + i * 8));
    }
    for (auto _ : state) {
        state.PauseTiming();
        app::FrameRecorder recorder(folder.path / "run.png");
        for (int i = 0; i < 100; ++i) {
            recorder.Add(frames[i], i * 0.1);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(recorder.Finish());
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.path / "run.png"));
}
BENCHMARK(BM_FinishATenSecondRecording)->Unit(benchmark::kMillisecond);

}  // namespace
