/*
 * Blurs an RGBA picture on the CPU: block averages make a smaller copy, box passes smooth that
 * copy in place, and bilinear mixing brings it back to the source size. BlurPixels checks the
 * input once, and the helpers rely on it, since they divide by sizes and index bytes without
 * checks of their own. They share one layout: rows packed without padding, kChannels bytes per
 * pixel. The radius counts shrunken pixels, so radius 2 after a downscale of 4 reaches about 8
 * source pixels per pass.
 */
#include "platform/render/pixel_blur.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kChannels = 4;

// Every pixel the mean of a block of factor × factor pixels (fewer at the edges).
FramePixels Shrink(const FramePixels& source, int factor) {
    FramePixels small;
    // Rounded up so that a partial block at the edge still gets a pixel: width 10 with factor 4
    // gives 13 / 4 = 3, the third averaging columns 8 and 9. Each block therefore holds at least
    // one source pixel, and `count` is never zero below.
    small.width = (source.width + factor - 1) / factor;
    small.height = (source.height + factor - 1) / factor;
    small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * kChannels);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            int sums[kChannels] = {};
            int count = 0;
            for (int sy = y * factor; sy < std::min(source.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(source.width, (x + 1) * factor); ++sx) {
                    const std::size_t at =
                        (static_cast<std::size_t>(sy) * source.width + sx) * kChannels;
                    for (int c = 0; c < kChannels; ++c) {
                        sums[c] += source.rgba[at + c];
                    }
                    ++count;
                }
            }
            const std::size_t to = (static_cast<std::size_t>(y) * small.width + x) * kChannels;
            for (int c = 0; c < kChannels; ++c) {
                small.rgba[to + c] = static_cast<std::uint8_t>(sums[c] / count);
            }
        }
    }
    return small;
}

// One box pass along a line of `count` pixels `stride` bytes apart; the edge pixels repeat.
void BoxLine(std::uint8_t* line, int count, std::size_t stride, int radius,
             std::vector<int>& scratch) {
    scratch.resize(static_cast<std::size_t>(count) * kChannels);
    const int window = 2 * radius + 1;
    for (int c = 0; c < kChannels; ++c) {
        auto at = [&](int i) { return line[std::clamp(i, 0, count - 1) * stride + c]; };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            sum += at(i);
        }
        for (int i = 0; i < count; ++i) {
            scratch[static_cast<std::size_t>(i) * kChannels + c] = sum / window;
            // Slides the window by one pixel, so the cost per pixel does not grow with the radius.
            // For values 10, 20, 60 and radius 1, the first sum is 10 + 10 + 20 = 40; adding 60
            // and dropping the repeated 10 gives 90 for the second pixel.
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    // Written back only once every sum is done: the window still reads original pixels behind the
    // current one.
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < kChannels; ++c) {
            line[i * stride + c] =
                static_cast<std::uint8_t>(scratch[static_cast<std::size_t>(i) * kChannels + c]);
        }
    }
}

void BoxBlur(FramePixels& pixels, int radius) {
    std::vector<int> scratch;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * kChannels;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < pixels.height; ++y) {
            BoxLine(pixels.rgba.data() + y * rowBytes, pixels.width, kChannels, radius, scratch);
        }
        for (int x = 0; x < pixels.width; ++x) {
            BoxLine(pixels.rgba.data() + x * kChannels, pixels.height, rowBytes, radius, scratch);
        }
    }
}

// Back to width × height, each pixel mixed from the four nearest of `small`.
FramePixels Stretch(const FramePixels& small, int width, int height) {
    FramePixels large{width, height, {}};
    large.rgba.resize(static_cast<std::size_t>(width) * height * kChannels);
    const float scaleX = static_cast<float>(small.width) / width;
    const float scaleY = static_cast<float>(small.height) / height;
    for (int y = 0; y < height; ++y) {
        // Maps pixel centres, not corners, so the picture does not shift. Stretching 2 rows to 4,
        // row 1 lands at 1.5 * 0.5 - 0.5 = 0.25, a quarter of the way from row 0 to row 1; row 0
        // gives -0.25 and is clamped to 0.
        const float fy = std::clamp((y + 0.5f) * scaleY - 0.5f, 0.0f, small.height - 1.0f);
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, small.height - 1);
        const float ty = fy - y0;
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((x + 0.5f) * scaleX - 0.5f, 0.0f, small.width - 1.0f);
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, small.width - 1);
            const float tx = fx - x0;
            auto pixel = [&](int px, int py, int c) {
                return static_cast<float>(
                    small.rgba[(static_cast<std::size_t>(py) * small.width + px) * kChannels + c]);
            };
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * kChannels;
            for (int c = 0; c < kChannels; ++c) {
                const float top = pixel(x0, y0, c) + (pixel(x1, y0, c) - pixel(x0, y0, c)) * tx;
                const float bottom = pixel(x0, y1, c) + (pixel(x1, y1, c) - pixel(x0, y1, c)) * tx;
                large.rgba[to + c] =
                    static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return large;
}

}  // namespace

FramePixels BlurPixels(const FramePixels& source, int radius, int downscale) {
    if (source.width <= 0 || source.height <= 0 ||
        source.rgba.size() != static_cast<std::size_t>(source.width) * source.height * kChannels) {
        return {};
    }
    // A factor below 1 would divide by zero or worse in Shrink; a negative radius becomes 0, a
    // window of one pixel that changes nothing.
    FramePixels small = Shrink(source, std::max(downscale, 1));
    BoxBlur(small, std::max(radius, 0));
    return Stretch(small, source.width, source.height);
}

}  // namespace platform
