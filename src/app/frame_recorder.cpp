/*
 * Turns the frames a game draws into an animated PNG, in two passes. While the game runs, each new
 * tick's frame is shrunk and compared with the one before, and the rectangle that differs goes,
 * compressed in full colour, to a temporary file while its colours are counted. Finish then
 * chooses one palette from those counts, reads the changes back in order and hands them to Writer,
 * which keeps its own picture of what is shown and writes the differences as indexed frames. The
 * palette has to be chosen before a Writer is built, since the constructor already writes it out.
 * A failure is logged and sets failed_, after which AfterFrame, Add and Finish return at once.
 */
#include "app/frame_recorder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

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
// A frame's delay is 16 bits of ticks: a longer still is written as several frames.
constexpr std::int64_t kLongestDelay = 0xffff;
// Frame control: nothing disposed, and the rectangle drawn over what is shown, so that its
// transparent pixels (entry 0) leave the frame before showing through.
constexpr std::uint8_t kDisposeNone = 0;
constexpr std::uint8_t kBlendOver = 1;

// PNG stores its numbers most significant byte first: 0x01020304 is appended as 01 02 03 04.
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
    // A factor of 0, which Add computes for a frame of no width, must stop here too: the divisions
    // below would fail on it.
    if (factor <= 1) {
        return frame;
    }
    // The division drops what is left over, so every square lies inside the frame: at factor 2,
    // 1281 by 721 becomes 640 by 360, and the last column and row go unused.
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

// The smallest rectangle holding every point where `differs(x, y)`; none when there is none.
template <typename Differs>
std::optional<std::array<int, 4>> ChangedRectangle(int width, int height, Differs differs) {
    // The bounds start inside out, so a search without a hit ends with right <= left. Right and
    // bottom lie one past the last hit: points (3, 1) and (5, 4) give left 3, top 1, width 3,
    // height 4.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (differs(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left) {
        return std::nullopt;
    }
    return std::array<int, 4>{left, top, right - left, bottom - top};
}

}  // namespace

// Writes the picture from the changes in full colour, in the palette chosen for them: each
// change is compared with what the picture shows so far, and what still differs becomes a frame.
class FrameRecorder::Writer {
  public:
    // The file and the palette are held by reference and must outlive the writer. The canvas
    // starts at entry 0 throughout, so the first change is compared with a wholly transparent
    // picture.
    Writer(std::ofstream& file, int width, int height, const RecordingPalette& palette)
        : file_(file), width_(width), height_(height), palette_(palette) {
        canvas_.assign(static_cast<std::size_t>(width) * height, 0);
        file_.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
        std::vector<std::uint8_t> header;
        Put32(header, static_cast<std::uint32_t>(width));
        Put32(header, static_cast<std::uint32_t>(height));
        // 8 bits an index into a palette, deflate, the standard filters, not interlaced.
        header.insert(header.end(), {8, 3, 0, 0, 0});
        WriteChunk("IHDR", header);
        WriteAnimationControl();
        std::vector<std::uint8_t> colours;
        for (const RecordingPalette::Rgb& colour : palette.colours()) {
            colours.insert(colours.end(), colour.begin(), colour.end());
        }
        WriteChunk("PLTE", colours);
        // Entry 0 is transparent, every other opaque.
        WriteChunk("tRNS", {0});
    }

    // `rgba` holds the change's rectangle alone, row after row without gaps, four bytes a pixel.
    // Changes must come in rising tick order, because the distance between two ticks becomes a
    // frame's delay.
    void Add(const Change& change, const std::vector<std::uint8_t>& rgba) {
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(change.width) * change.height);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            indices[i] = palette_.IndexOf(&rgba[i * 4]);
        }
        // Takes coordinates within the change and returns a reference into the canvas, so the same
        // lookup serves to compare and to update.
        const auto shownAt = [&](int x, int y) -> std::uint8_t& {
            return canvas_[static_cast<std::size_t>(change.top + y) * width_ + change.left + x];
        };
        // Colours that differed in full may share a palette entry, so this rectangle can be
        // smaller than the change's own, or vanish.
        const auto changed = ChangedRectangle(change.width, change.height, [&](int x, int y) {
            return indices[static_cast<std::size_t>(y) * change.width + x] != shownAt(x, y);
        });
        // Changes lost in the palette lengthen the frame shown.
        if (!changed) {
            return;
        }
        // Only now is it known how long the frame before stays on show, so it is written before
        // pending_ is replaced: a frame of tick 10 followed by one of tick 25 lasts 15 ticks.
        Flush(change.tick);
        const auto [left, top, width, height] = *changed;
        // The rectangle found is relative to the change, while a frame's position is relative to
        // the picture: a difference starting at 4 in a change whose left is 100 lands at 104.
        Frame frame{change.tick, change.left + left, change.top + top, width, height, {}};
        frame.indices.reserve(static_cast<std::size_t>(width) * height);
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                const std::uint8_t index = indices[static_cast<std::size_t>(y) * change.width + x];
                std::uint8_t& shown = shownAt(x, y);
                // A pixel that already shows its entry is written as the transparent 0 and the
                // picture beneath stays. The canvas is updated only after this comparison, and the
                // next change relies on it matching what a viewer sees.
                frame.indices.push_back(index == shown ? 0 : index);
                shown = index;
            }
        }
        pending_ = std::move(frame);
    }

    // Writes the last frame, shown until `endTick`, and completes the file.
    void End(std::int64_t endTick) {
        Flush(endTick);
        WriteChunk("IEND", {});
        // The chunk written here has the same length as the one the constructor put in this place,
        // so it covers it exactly, with the final frame count and a checksum to match.
        file_.seekp(kAnimationControlAt);
        WriteAnimationControl();
    }

    // Tells only of a frame that could not be compressed; errors of the stream itself are for the
    // owner of the file to check, as Finish does.
    bool failed() const { return failed_; }

  private:
    struct Frame {
        std::int64_t tick;
        int left, top, width, height;
        std::vector<std::uint8_t> indices;
    };

    // Writes the frame held back, with its delay reaching up to `untilTick`. A still of 70000
    // ticks becomes a frame of 65535 and a one-pixel frame of the remaining 4465.
    void Flush(std::int64_t untilTick) {
        if (!pending_) {
            return;
        }
        std::int64_t ticks = untilTick - pending_->tick;
        WriteFrame(*pending_, std::min(ticks, kLongestDelay));
        ticks -= kLongestDelay;
        // A still longer than a frame can be goes on in frames of one transparent pixel.
        for (; ticks > 0; ticks -= kLongestDelay) {
            WriteFrame(Frame{0, 0, 0, 1, 1, {0}}, std::min(ticks, kLongestDelay));
        }
        pending_.reset();
    }

    void WriteFrame(const Frame& frame, std::int64_t ticks) {
        std::vector<std::uint8_t> control;
        // Control and data chunks share one run of sequence numbers, while the first frame's IDAT
        // carries none: the first control takes 0, the second frame 1 and 2, the third 3 and 4.
        Put32(control, sequence_++);
        Put32(control, static_cast<std::uint32_t>(frame.width));
        Put32(control, static_cast<std::uint32_t>(frame.height));
        Put32(control, static_cast<std::uint32_t>(frame.left));
        Put32(control, static_cast<std::uint32_t>(frame.top));
        // The delay is a fraction of a second, ticks over kFramesPerSecond. The cast loses
        // nothing, as Flush caps the ticks at 16 bits.
        Put16(control, static_cast<std::uint16_t>(ticks));
        Put16(control, kFramesPerSecond);
        control.insert(control.end(), {kDisposeNone, kBlendOver});
        WriteChunk("fcTL", control);

        // Palette rows are left unfiltered (filter 0), as suits indices.
        std::vector<std::uint8_t> rows;
        // Each row takes one byte more than its pixels, for the filter type that precedes it.
        rows.reserve(frame.indices.size() + frame.height);
        for (int y = 0; y < frame.height; ++y) {
            rows.push_back(0);
            const auto row = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
            rows.insert(rows.end(), row, row + frame.width);
        }
        uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
        std::vector<std::uint8_t> data;
        // Every frame after the first is a frame data chunk, which begins with its sequence
        // number.
        const std::size_t start = frames_ == 0 ? 0 : 4;
        if (start) {
            Put32(data, sequence_++);
        }
        // Makes room for the worst case; compress2 then sets packedSize to the length really used,
        // and the second resize cuts the rest off.
        data.resize(start + packedSize);
        if (compress2(data.data() + start, &packedSize, rows.data(),
                      static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
            failed_ = true;
            return;
        }
        data.resize(start + packedSize);
        // With the first frame in an ordinary IDAT chunk, a viewer that knows nothing of animation
        // can still show it as a still picture.
        WriteChunk(frames_ == 0 ? "IDAT" : "fdAT", data);
        ++frames_;
    }

    void WriteAnimationControl() {
        std::vector<std::uint8_t> control;
        Put32(control, frames_);
        Put32(control, 0);  // played in a loop
        WriteChunk("acTL", control);
    }

    // A chunk is the length of its data, a type of four letters, the data, and a checksum over
    // type and data but not the length. An empty one such as IEND takes 12 bytes.
    void WriteChunk(const char type[4], const std::vector<std::uint8_t>& data) {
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

    std::ofstream& file_;
    const int width_;
    const int height_;
    const RecordingPalette& palette_;
    // The palette entry each pixel shows so far.
    std::vector<std::uint8_t> canvas_;
    // The latest frame, held back until the next visible change or the end settles its delay.
    std::optional<Frame> pending_;
    std::uint32_t sequence_ = 0;
    // Counts the one-pixel frames that prolong a still as well, since the animation control chunk
    // must state every frame written.
    std::uint32_t frames_ = 0;
    bool failed_ = false;
};

// Empties a file already at `path` straight away. Nothing is thrown when a file cannot be opened:
// the recorder is left failed and ignores the frames it is given.
FrameRecorder::FrameRecorder(std::filesystem::path path)
    : path_(std::move(path)),
      file_(path_, std::ios::binary | std::ios::trunc),
      changes_(std::tmpfile()) {
    if (!file_) {
        Fail("Cannot write the recording " + path_.string());
    } else if (!changes_) {
        Fail("Cannot make a temporary file for the recording " + path_.string());
    }
}

void FrameRecorder::AfterFrame(platform::Renderer& renderer, double time) {
    // Add makes the same test, but making it here spares reading the pixels back from the renderer
    // when the tick already has its frame.
    if (failed_ || (changeCount_ > 0 && TickOf(time) <= lastTick_)) {
        return;
    }
    const auto screenWidth = static_cast<float>(platform::Screen::width());
    const auto screenHeight = static_cast<float>(platform::Screen::height());
    Add(renderer.ReadFrame({0, 0, screenWidth, screenHeight}), time);
}

void FrameRecorder::Add(const platform::FramePixels& frame, double time) {
    const std::int64_t tick = TickOf(time);
    // At most one frame is taken for each tick. Until a first change is kept, lastTick_ has no
    // say, so the first frame may come at any time.
    if (failed_ || frame.rgba.empty() || (changeCount_ > 0 && tick <= lastTick_)) {
        return;
    }
    // Moves on even when the frame turns out unchanged, so that Finish knows how long the last
    // picture stayed.
    lastTick_ = tick;
    // Rounds up, so the result is never wider than kMaxWidth: a frame of just that width keeps
    // factor 1, and one pixel more makes it 2.
    const int factor = (frame.width + kMaxWidth - 1) / kMaxWidth;
    platform::FramePixels small = Shrunk(frame, factor);
    if (changeCount_ == 0) {
        // The first frame is kept whole, and its size becomes that of the recording.
        Keep(small, {tick, 0, 0, small.width, small.height});
    } else if (small.width != previous_.width || small.height != previous_.height) {
        // A frame of another size (the window's screen changed) cannot join the animation.
        return;
    } else {
        const auto changed = ChangedRectangle(small.width, small.height, [&](int x, int y) {
            const std::size_t at = (static_cast<std::size_t>(y) * small.width + x) * 4;
            return std::memcmp(&previous_.rgba[at], &small.rgba[at], 4) != 0;
        });
        if (!changed) {
            return;
        }
        const auto [left, top, width, height] = *changed;
        Keep(small, {tick, left, top, width, height});
    }
    previous_ = std::move(small);
}

// To be called once, after the last frame: it writes the whole picture and closes the file.
bool FrameRecorder::Finish() {
    if (failed_) {
        return false;
    }
    if (changeCount_ == 0) {
        Fail("The recording " + path_.string() + " has no frame");
        return false;
    }
    palette_.Choose();
    Writer writer(file_, previous_.width, previous_.height, palette_);
    // Besides going back to the first record, this is the repositioning a C stream needs between
    // writing and reading.
    std::rewind(changes_.get());
    std::vector<std::uint8_t> packed, rgba;
    for (std::int64_t i = 0; i < changeCount_; ++i) {
        Change change;
        std::uint32_t packedSize = 0;
        // A record is read in the order Keep wrote it: the change, the packed size, the packed
        // bytes. The struct's raw bytes will do, as the same process writes and reads them.
        if (std::fread(&change, sizeof change, 1, changes_.get()) != 1 ||
            std::fread(&packedSize, sizeof packedSize, 1, changes_.get()) != 1) {
            Fail("Cannot read back the frames of the recording " + path_.string());
            return false;
        }
        packed.resize(packedSize);
        rgba.resize(static_cast<std::size_t>(change.width) * change.height * 4);
        // Goes in as the room available and comes back as the length unpacked, which must be
        // exactly that of the rectangle.
        uLongf size = rgba.size();
        if (std::fread(packed.data(), 1, packed.size(), changes_.get()) != packed.size() ||
            uncompress(rgba.data(), &size, packed.data(), packedSize) != Z_OK ||
            size != rgba.size()) {
            Fail("Cannot read back the frames of the recording " + path_.string());
            return false;
        }
        writer.Add(change, rgba);
    }
    // The last tick seen counts in full: with the last change at tick 50 and still frames up to
    // 80, the last frame lasts 31 ticks.
    writer.End(lastTick_ + 1);
    // Closing writes out what is still buffered, so the stream's state is tested only afterwards,
    // when it covers those bytes too.
    file_.close();
    if (writer.failed() || !file_) {
        Fail("Cannot write the recording " + path_.string());
        return false;
    }
    return true;
}

std::int64_t FrameRecorder::TickOf(double time) {
    // Game time is a sum of steps: a tick reached within rounding counts as reached.
    return static_cast<std::int64_t>(std::floor(time * kFramesPerSecond + 1e-6));
}

// Copies the rectangle out of the frame as rows without gaps, counts its colours for the palette
// and appends it to the temporary file. The rectangle must lie within the frame.
void FrameRecorder::Keep(const platform::FramePixels& frame, const Change& change) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(change.width) * change.height * 4);
    for (int y = change.top; y < change.top + change.height; ++y) {
        const auto row =
            frame.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * frame.width + change.left) * 4;
        rgba.insert(rgba.end(), row, row + static_cast<std::ptrdiff_t>(change.width) * 4);
    }
    // Only pixels that are kept get counted, so a part of the screen that stands still does not
    // add to the counts again with each frame.
    palette_.Count(rgba.data(), rgba.size() / 4);
    uLongf packedSize = compressBound(static_cast<uLong>(rgba.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // This runs while the game is being played, hence the fastest level; the data of the finished
    // file is packed at the best one in WriteFrame.
    if (compress2(packed.data(), &packedSize, rgba.data(), static_cast<uLong>(rgba.size()),
                  Z_BEST_SPEED) != Z_OK) {
        Fail("Cannot compress a frame of the recording " + path_.string());
        return;
    }
    const auto kept = static_cast<std::uint32_t>(packedSize);
    if (std::fwrite(&change, sizeof change, 1, changes_.get()) != 1 ||
        std::fwrite(&kept, sizeof kept, 1, changes_.get()) != 1 ||
        std::fwrite(packed.data(), 1, kept, changes_.get()) != kept) {
        Fail("Cannot keep the frames of the recording " + path_.string() + " in a temporary file");
        return;
    }
    // Raised only once the whole record is in, since Finish reads back exactly this many.
    ++changeCount_;
}

// Logs and marks the recording as failed, but does not stop the caller, which has to return by
// itself.
void FrameRecorder::Fail(const std::string& what) {
    platform::Log::Error(what);
    failed_ = true;
}

}  // namespace app
