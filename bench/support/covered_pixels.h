#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/render/frame_record.h"

namespace bench_support {

// The screen pixels that a frame's drawings cover, by kind of picture, overdraw counted: what
// the rasteriser shades to paint the whole frame. Each triangle is cut to the screen (what lies
// off it costs no shading), and the batches that an opaque picture over the whole screen hides
// are left out, as painting passes over them.
class CoveredPixels {
  public:
    CoveredPixels(int width, int height) : width_(width), height_(height) {}

    void Add(const platform::FrameRecord& frame) {
        ++frames_;
        const auto& batches = frame.batches();
        for (std::size_t i = frame.FirstVisibleBatch(width_, height_); i < batches.size(); ++i) {
            const auto vertices = frame.VerticesOf(batches[i]);
            const auto indices = frame.IndicesOf(batches[i]);
            double& pixels = pixels_[Kind(batches[i].texture->name())];
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                pixels +=
                    OnScreen({vertices[indices[t]].position, vertices[indices[t + 1]].position,
                              vertices[indices[t + 2]].position});
            }
        }
    }

    // The pixels a frame of each kind, on average, and of all.
    void Report(benchmark::State& state) const {
        double all = 0;
        for (const auto& [kind, pixels] : pixels_) {
            state.counters["px_" + kind] = pixels / std::max(1, frames_);
            all += pixels;
        }
        state.counters["px_all"] = all / std::max(1, frames_);
    }

  private:
    static std::string Kind(const std::string& texture) {
        static const std::array<std::pair<const char*, const char*>, 5> kinds{{
            {"Sprites/star/", "stars"},
            {"Sprites/emoji_faces/", "shards"},
            {"Sprites/emoji_shadow/", "shards"},
            {"Animations/", "emoji"},
            {"text", "text"},
        }};
        for (const auto& [prefix, kind] : kinds) {
            if (texture.starts_with(prefix)) {
                return kind;
            }
        }
        return "screen";
    }

    // The area of a triangle cut to the screen.
    double OnScreen(std::array<platform::Vec2, 3> corners) const {
        std::vector<platform::Vec2> polygon(corners.begin(), corners.end());
        // Cut by each edge of the screen in turn: the part where `at` of a point is within `edge`.
        const auto cut = [&polygon](auto at, float edge, bool below) {
            std::vector<platform::Vec2> kept;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const platform::Vec2 a = polygon[i];
                const platform::Vec2 b = polygon[(i + 1) % polygon.size()];
                const bool aIn = below ? at(a) <= edge : at(a) >= edge;
                const bool bIn = below ? at(b) <= edge : at(b) >= edge;
                if (aIn) {
                    kept.push_back(a);
                }
                if (aIn != bIn) {
                    kept.push_back(a + (b - a) * ((edge - at(a)) / (at(b) - at(a))));
                }
            }
            polygon = std::move(kept);
        };
        const auto x = [](platform::Vec2 p) { return p.x; };
        const auto y = [](platform::Vec2 p) { return p.y; };
        cut(x, 0, false);
        cut(x, static_cast<float>(width_), true);
        cut(y, 0, false);
        cut(y, static_cast<float>(height_), true);
        double twice = 0;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const platform::Vec2 a = polygon[i];
            const platform::Vec2 b = polygon[(i + 1) % polygon.size()];
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
        return std::abs(twice) / 2;
    }

    int width_;
    int height_;
    std::map<std::string, double> pixels_;
    int frames_ = 0;
};

}  // namespace bench_support
