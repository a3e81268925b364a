#include "app/frame_recorder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/render/frame_pixels.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/log.h"

namespace app {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The animation control chunk follows the signature and the header chunk (8 + 25 bytes); its
// frame count is written again once the last frame is in.
constexpr std::streamoff kAnimationControlAt = 33;
// Each row of a frame is filtered by the row above it ("Up"), which packs still areas to nothing.
constexpr std::uint8_t kFilterUp = 2;

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void Put16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// The frame shrunk by a whole factor, each pixel the mean of its square.
platform::FramePixels Shrunk(const platform::FramePixels& frame, int factor) {
    if (factor <= 1) {
        return frame;
    }
    platform::FramePixels small{frame.width / factor, frame.height / factor, {}};
    small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    const int area = factor * factor;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy) {
                    const std::size_t row = static_cast<std::size_t>(y * factor + dy) * frame.width;
                    for (int dx = 0; dx < factor; ++dx) {
                        sum += frame.rgba[(row + x * factor + dx) * 4 + channel];
                    }
                }
                small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + channel] =
                    static_cast<std::uint8_t>(sum / area);
            }
        }
    }
    return small;
}

}  // namespace

FrameRecorder::FrameRecorder(std::filesystem::path path)
    : path_(std::move(path)), file_(path_, std::ios::binary | std::ios::trunc) {
    if (!file_) {
        platform::Log::Error("Cannot write the recording " + path_.string());
        failed_ = true;
    }
}

void FrameRecorder::AfterFrame(platform::Renderer& renderer, double time) {
    if (failed_ || time + 1e-9 < nextDue_) {
        return;
    }
    nextDue_ += 1.0 / kFramesPerSecond;
    const auto screenWidth = static_cast<float>(platform::Screen::width());
    const auto screenHeight = static_cast<float>(platform::Screen::height());
    const platform::FramePixels frame = renderer.ReadFrame({0, 0, screenWidth, screenHeight});
    if (frame.rgba.empty()) {
        return;
    }
    const int factor = (frame.width + kMaxWidth - 1) / kMaxWidth;
    const platform::FramePixels small = Shrunk(frame, factor);
    if (frames_ == 0) {
        WriteHeader(small.width, small.height);
    }
    // A frame of another size (the window's screen changed) cannot join the animation.
    if (small.width == width_ && small.height == height_) {
        WriteFrame(small);
    }
}

void FrameRecorder::WriteChunk(const char type[4], const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> head;
    Put32(head, static_cast<std::uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // zlib takes a null buffer (an empty vector's) as a request for the starting value.
    if (!data.empty()) {
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    }
    std::vector<std::uint8_t> tail;
    Put32(tail, static_cast<std::uint32_t>(crc));
    file_.write(reinterpret_cast<const char*>(head.data()),
                static_cast<std::streamsize>(head.size()));
    file_.write(reinterpret_cast<const char*>(data.data()),
                static_cast<std::streamsize>(data.size()));
    file_.write(reinterpret_cast<const char*>(tail.data()),
                static_cast<std::streamsize>(tail.size()));
}

void FrameRecorder::WriteHeader(int width, int height) {
    width_ = width;
    height_ = height;
    file_.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, RGBA, deflate, the standard filters, not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    WriteChunk("IHDR", header);
    std::vector<std::uint8_t> control;
    Put32(control, 0);  // frames, written at Finish
    Put32(control, 0);  // played in a loop
    WriteChunk("acTL", control);
}

void FrameRecorder::WriteFrame(const platform::FramePixels& frame) {
    // After the first frame only the rectangle that changed is written; the rest stays shown.
    int left = 0, top = 0, right = width_, bottom = height_;
    if (frames_ > 0) {
        const auto& before = previous_.rgba;
        auto pixelChanged = [&](int x, int y) {
            const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
            return std::memcmp(&before[at], &frame.rgba[at], 4) != 0;
        };
        left = width_, top = height_, right = 0, bottom = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (pixelChanged(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        // A frame is at least one pixel.
        if (right <= left) {
            left = top = 0;
            right = bottom = 1;
        }
    }
    previous_ = frame;
    const int width = right - left;
    const int height = bottom - top;

    std::vector<std::uint8_t> control;
    Put32(control, sequence_++);
    Put32(control, static_cast<std::uint32_t>(width));
    Put32(control, static_cast<std::uint32_t>(height));
    Put32(control, static_cast<std::uint32_t>(left));
    Put32(control, static_cast<std::uint32_t>(top));
    Put16(control, 1);
    Put16(control, kFramesPerSecond);
    control.insert(control.end(), {0, 0});  // nothing disposed, the rectangle replaces its part
    WriteChunk("fcTL", control);

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = frame.rgba.data() + (top + y) * stride + left * 4;
        filtered.push_back(kFilterUp);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            filtered.push_back(static_cast<std::uint8_t>(row[i] - (y > 0 ? row[i - stride] : 0)));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> data;
    // Every frame after the first is a frame data chunk, which begins with its sequence number.
    const std::size_t start = frames_ == 0 ? 0 : 4;
    if (start) {
        Put32(data, sequence_++);
    }
    data.resize(start + packedSize);
    if (compress2(data.data() + start, &packedSize, filtered.data(),
                  static_cast<uLong>(filtered.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        platform::Log::Error("Cannot compress a frame of the recording " + path_.string());
        failed_ = true;
        return;
    }
    data.resize(start + packedSize);
    WriteChunk(frames_ == 0 ? "IDAT" : "fdAT", data);
    ++frames_;
}

bool FrameRecorder::Finish() {
    if (failed_) {
        return false;
    }
    if (frames_ == 0) {
        platform::Log::Error("The recording " + path_.string() + " has no frame");
        return false;
    }
    WriteChunk("IEND", {});
    std::vector<std::uint8_t> control;
    Put32(control, static_cast<std::uint32_t>(frames_));
    Put32(control, 0);
    file_.seekp(kAnimationControlAt);
    WriteChunk("acTL", control);
    file_.close();
    if (!file_) {
        platform::Log::Error("Cannot write the recording " + path_.string());
        return false;
    }
    return true;
}

}  // namespace app
