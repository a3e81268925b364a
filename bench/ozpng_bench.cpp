#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ozpng_format.h"
#include "forms/ozpng_loader.h"
#include "forms/ozpng_reader.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "sprite_packer/sheet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIcons = 25;
constexpr int kSide = 192;

// A soft round icon with a little grain, so that it compresses like a drawn one, not like a
// flat colour.
sprite_packer::Surface Icon(int seed) {
    sprite_packer::Surface surface = sprite_packer::NewRgbaSurface(kSide, kSide);
    std::uint32_t grain = 2654435761u * (seed + 1);
    for (int y = 0; y < kSide; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kSide; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const float d = std::hypot(x - kSide / 2.0f, y - kSide / 2.0f) / (kSide / 2.0f);
            const float alpha = std::clamp((1 - d) * 8, 0.0f, 1.0f);
            std::uint8_t* p = row + x * 4;
            p[0] = static_cast<std::uint8_t>(120 + seed * 5 + (grain >> 29));
            p[1] = static_cast<std::uint8_t>(200 - y / 2 + (grain >> 30));
            p[2] = static_cast<std::uint8_t>(60 + x / 3);
            p[3] = static_cast<std::uint8_t>(alpha * 255);
        }
    }
    return surface;
}

// A container like the game's icons: 25 pictures of 192 × 192 on one sheet of about 1000².
const std::vector<std::uint8_t>& IconContainer() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<sprite_packer::Picture> pictures;
        for (int i = 0; i < kIcons; ++i) {
            pictures.push_back({i, Icon(i)});
        }
        return sprite_packer::PackContainer(pictures);
    }();
    return bytes;
}

std::span<const std::uint8_t> ImageOf(const std::vector<std::uint8_t>& container) {
    return std::span(container).subspan(trio::ozpng::kCountSize +
                                        kIcons * trio::ozpng::kRecordSize);
}

// A resource root holding `copies` copies of the container under names of their own, so that
// each iteration meets a container the loader has not cached yet.
class Copies {
  public:
    explicit Copies(int copies) {
        std::string pattern = (fs::temp_directory_path() / "emoji-trio-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root_ = pattern;
        fs::create_directories(root_ / "Sprites");
        const auto& bytes = IconContainer();
        std::ofstream(root_ / "Sprites/icons.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
        for (int i = 0; i < copies; ++i) {
            fs::create_hard_link(root_ / "Sprites/icons.bytes",
                                 root_ / ("Sprites/" + Name(i) + ".bytes"));
        }
        previous_ = platform::Resources::Root();
        platform::Resources::SetRoot(root_);
        quiet_ = platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    }
    ~Copies() {
        platform::Log::SetSink(quiet_);
        platform::Resources::SetRoot(previous_);
        fs::remove_all(root_);
    }

    std::string Next() { return Name(next_++); }

  private:
    // The caches outlive a run, so each run has names of its own.
    std::string Name(int i) const {
        return "icons-" + std::to_string(run_) + "-" + std::to_string(i);
    }

    static inline int runs_ = 0;
    int run_ = runs_++;
    int next_ = 0;
    fs::path root_;
    fs::path previous_;
    platform::Log::Sink quiet_;
};

// What the form parser's first size query of a container costs: the header only.
void BM_LoadOriginalSizeUncached(benchmark::State& state) {
    Copies copies(static_cast<int>(state.max_iterations));
    for (auto _ : state) {
        benchmark::DoNotOptimize(trio::OZPNGLoader::LoadOriginalSize(copies.Next(), 7));
    }
}
BENCHMARK(BM_LoadOriginalSizeUncached)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The first sprite of a container, drawn for the first time: the whole image decoded.
void BM_LoadOZPNGUncached(benchmark::State& state) {
    Copies copies(static_cast<int>(state.max_iterations));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            trio::OZPNGLoader::LoadOZPNG(copies.Next(), 7)->texture->surface());
    }
}
BENCHMARK(BM_LoadOZPNGUncached)->Iterations(40)->Unit(benchmark::kMillisecond);

// A container read from memory against its PNG alone: the container's own cost is the header
// and one copy of the image bytes.
void BM_ReadOZPNG(benchmark::State& state) {
    const std::string bytes(IconContainer().begin(), IconContainer().end());
    const auto quiet = platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
    for (auto _ : state) {
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(trio::OZPNGReader::ReadOZPNG(in, "icons"));
    }
    platform::Log::SetSink(quiet);
}
BENCHMARK(BM_ReadOZPNG)->Unit(benchmark::kMillisecond);

void BM_DecodePngAlone(benchmark::State& state) {
    const auto image = ImageOf(IconContainer());
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Texture::FromPng(image, "icons")->surface());
    }
}
BENCHMARK(BM_DecodePngAlone)->Unit(benchmark::kMillisecond);

}  // namespace
