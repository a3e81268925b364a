/*
 * Reads an animated PNG into full-size RGBA frames and finds the frame showing at a given time.
 * ReadAnimation walks the chunks in file order, gathering compressed data until the next fcTL or
 * IEND shows that a frame is complete; then its compose step inflates the data, undoes the row
 * filters and draws the result on a canvas that persists between frames. Each finished canvas is
 * copied into the animation before the frame's disposal prepares it for the next one. Broken rules
 * of the format are thrown as AnimationError through Require.
 */
#include "support/apng_reader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace testing_support {
namespace {

// PNG numbers have their highest byte first: 00 00 01 2C gives 300. The cast to an unsigned byte
// keeps a char above 127 from being sign-extended over the bits already read.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) << 8 |
                                      static_cast<std::uint8_t>(bytes[at + 1]));
}

void Require(bool holds, const std::string& why) {
    if (!holds) {
        throw AnimationError(why);
    }
}

// One fcTL chunk. Dispose says what happens to the frame's area afterwards: 0 leaves it, 1 clears
// it to transparent, 2 puts back what was there before. Blend 0 replaces pixels, alpha included,
// and 1 draws over them.
struct FrameControl {
    std::uint32_t width, height, left, top;
    double seconds;
    std::uint8_t dispose, blend;
};

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. With 10, 20 and
// 12 the guess is 18, the distances are 8, 2 and 6, and up is chosen. The tie order is part of the
// format, so changing it would corrupt rows.
int Paeth(int left, int up, int upLeft) {
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up),
              toUpLeft = std::abs(guess - upLeft);
    return toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
}

// The rows of one frame's data, unfiltered; `channels` bytes a pixel.
std::vector<std::uint8_t> Unfiltered(const std::string& packed, std::uint32_t width,
                                     std::uint32_t height, int channels) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // Each row is preceded by one filter byte: a 2 by 2 RGBA frame inflates to 2 * 9 = 18 bytes
    // and yields 16.
    std::vector<std::uint8_t> filtered((rowBytes + 1) * height);
    uLongf size = filtered.size();
    // uncompress takes the buffer's capacity in `size` and leaves the inflated length there. Data
    // that is too long fails the call, and data that is too short fails the comparison.
    Require(uncompress(filtered.data(), &size, reinterpret_cast<const Bytef*>(packed.data()),
                       packed.size()) == Z_OK &&
                size == filtered.size(),
            "a frame's data does not inflate to its rows");
    std::vector<std::uint8_t> rows(rowBytes * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t filter = filtered[y * (rowBytes + 1)];
        Require(filter <= 4, "a row has filter " + std::to_string(filter));
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int raw = filtered[y * (rowBytes + 1) + 1 + i];
            // Left means the same channel one pixel back, not the byte before. The neighbours come
            // from the rows already restored, and those outside the frame count as 0.
            const int left =
                i >= static_cast<std::size_t>(channels) ? rows[y * rowBytes + i - channels] : 0;
            const int up = y > 0 ? rows[(y - 1) * rowBytes + i] : 0;
            const int upLeft = y > 0 && i >= static_cast<std::size_t>(channels)
                                   ? rows[(y - 1) * rowBytes + i - channels]
                                   : 0;
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? Paeth(left, up, upLeft)
                                                : 0;
            // The sum wraps at 256, as the filters require: raw 250 with a prediction of 10 gives
            // 4.
            rows[y * rowBytes + i] = static_cast<std::uint8_t>(raw + predicted);
        }
    }
    return rows;
}

}  // namespace

Animation ReadAnimation(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives no bytes and is refused by the signature check.
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    Require(bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0, "no PNG signature");
    Animation animation;
    animation.fileBytes = bytes.size();
    int colourType = -1;
    std::vector<std::array<std::uint8_t, 4>> palette;
    std::optional<std::uint32_t> declaredFrames;
    std::optional<FrameControl> control;
    std::string packed;
    // One count shared by fcTL and fdAT chunks, which are numbered together from 0.
    std::uint32_t sequence = 0;
    std::vector<std::uint8_t> canvas;
    bool ended = false;

    // Finishes the frame described by `control`. It runs only when the next fcTL or IEND arrives,
    // because a frame's data may be split over several chunks that inflate only as one stream.
    const auto compose = [&] {
        if (!control) {
            packed.clear();  // a first picture that is not part of the animation
            return;
        }
        const FrameControl& frame = *control;
        const int channels = colourType == 3 ? 1 : 4;
        const auto rows = Unfiltered(packed, frame.width, frame.height, channels);
        // Taken before drawing, since dispose 2 has to bring this state back.
        const std::vector<std::uint8_t> before = canvas;
        for (std::uint32_t y = 0; y < frame.height; ++y) {
            for (std::uint32_t x = 0; x < frame.width; ++x) {
                std::array<std::uint8_t, 4> pixel;
                const std::size_t at = static_cast<std::size_t>(y) * frame.width + x;
                if (colourType == 3) {
                    Require(rows[at] < palette.size(), "an index beyond the palette");
                    pixel = palette[rows[at]];
                } else {
                    std::copy_n(&rows[at * 4], 4, pixel.begin());
                }
                // The frame's own coordinates are shifted by its corner to find the pixel on the
                // full canvas.
                std::uint8_t* shown =
                    &canvas[((frame.top + y) * static_cast<std::size_t>(animation.width) +
                             frame.left + x) *
                            4];
                if (frame.blend == 0 || pixel[3] == 255) {
                    std::copy(pixel.begin(), pixel.end(), shown);
                } else if (pixel[3] != 0) {
                    // Mixes by alpha: 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) /
                    // 255 = 150.
                    for (int c = 0; c < 3; ++c) {
                        shown[c] = static_cast<std::uint8_t>(
                            (pixel[c] * pixel[3] + shown[c] * (255 - pixel[3])) / 255);
                    }
                    shown[3] = std::max(shown[3], pixel[3]);
                }
            }
        }
        // The copy is stored before disposal, which must affect only the frames that follow.
        animation.frames.push_back({frame.seconds, canvas});
        if (frame.dispose == 1 || frame.dispose == 2) {
            for (std::uint32_t y = 0; y < frame.height; ++y) {
                const std::size_t row =
                    ((frame.top + y) * static_cast<std::size_t>(animation.width) + frame.left) * 4;
                // Only the frame's own columns are touched, so the rest of the canvas stays as
                // earlier frames left it.
                for (std::size_t i = row; i < row + frame.width * 4; ++i) {
                    canvas[i] = frame.dispose == 1 ? 0 : before[i];
                }
            }
        }
        control.reset();
        packed.clear();
    };

    // `at` stands at the start of a chunk: 4 bytes of length, 4 of type, the data, then 4 of
    // checksum, hence the 12. Only IEND or an error ends the loop; chunk types not named below are
    // passed over once their checksum holds.
    for (std::size_t at = 8; !ended;) {
        Require(at + 12 <= bytes.size(), "the file ends inside a chunk, or before IEND");
        const std::uint32_t length = Read32(bytes, at);
        Require(at + 12 + length <= bytes.size(), "a chunk runs past the end of the file");
        const std::string type = bytes.substr(at + 4, 4);
        const auto* body = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        // The checksum covers the type and the data but not the length, so it starts at the type
        // and runs for length + 4 bytes.
        Require(crc32(0, body, length + 4) == Read32(bytes, at + 8 + length),
                "the checksum of " + type + " is wrong");
        const std::size_t data = at + 8;
        at += 12 + length;
        if (type == "IHDR") {
            Require(length == 13, "IHDR is not 13 bytes");
            animation.width = static_cast<int>(Read32(bytes, data));
            animation.height = static_cast<int>(Read32(bytes, data + 4));
            colourType = static_cast<std::uint8_t>(bytes[data + 9]);
            Require(bytes[data + 8] == 8 && (colourType == 3 || colourType == 6) &&
                        bytes[data + 12] == 0,
                    "only 8-bit RGBA or palette pictures, not interlaced, are read");
            // The canvas starts fully transparent, which is what the first frame is drawn on.
            canvas.assign(static_cast<std::size_t>(animation.width) * animation.height * 4, 0);
        } else if (type == "PLTE") {
            Require(length % 3 == 0 && length / 3 <= 256, "a palette is 1 to 256 colours");
            for (std::uint32_t i = 0; i < length; i += 3) {
                // Colours start opaque. A tRNS chunk may list fewer entries than the palette, and
                // the colours after its last entry stay at 255.
                palette.push_back({static_cast<std::uint8_t>(bytes[data + i]),
                                   static_cast<std::uint8_t>(bytes[data + i + 1]),
                                   static_cast<std::uint8_t>(bytes[data + i + 2]), 255});
            }
        } else if (type == "tRNS") {
            Require(length <= palette.size(), "tRNS has more entries than the palette");
            for (std::uint32_t i = 0; i < length; ++i) {
                palette[i][3] = static_cast<std::uint8_t>(bytes[data + i]);
            }
        } else if (type == "acTL") {
            Require(animation.frames.empty() && !control, "acTL after the first frame");
            declaredFrames = Read32(bytes, data);
        } else if (type == "fcTL") {
            // The previous frame must be composed before `control` is replaced and new data is
            // gathered.
            compose();
            Require(Read32(bytes, data) == sequence++, "fcTL out of sequence");
            FrameControl frame{Read32(bytes, data + 4),
                               Read32(bytes, data + 8),
                               Read32(bytes, data + 12),
                               Read32(bytes, data + 16),
                               0,
                               static_cast<std::uint8_t>(bytes[data + 24]),
                               static_cast<std::uint8_t>(bytes[data + 25])};
            const std::uint16_t numerator = Read16(bytes, data + 20);
            const std::uint16_t denominator = Read16(bytes, data + 22);
            // The delay is a fraction of a second, and a denominator of 0 stands for 100: 1/25
            // gives 0.04 and 5/0 gives 0.05.
            frame.seconds = static_cast<double>(numerator) / (denominator ? denominator : 100);
            Require(frame.width > 0 && frame.height > 0 &&
                        frame.left + frame.width <= static_cast<std::uint32_t>(animation.width) &&
                        frame.top + frame.height <= static_cast<std::uint32_t>(animation.height),
                    "a frame outside the picture");
            Require(frame.dispose <= 2 && frame.blend <= 1, "an unknown dispose or blend");
            // The count has just been raised, so it is 1 only for the first fcTL; later frames may
            // cover just a part of the picture.
            Require(sequence > 1 || (frame.left == 0 && frame.top == 0 &&
                                     frame.width == static_cast<std::uint32_t>(animation.width) &&
                                     frame.height == static_cast<std::uint32_t>(animation.height)),
                    "the first frame is not the whole picture");
            control = frame;
        } else if (type == "IDAT") {
            // With an fcTL before it, IDAT is the first frame's data. Without one it is a still
            // picture, which compose drops.
            Require(animation.frames.empty(), "IDAT after the first frame");
            packed.append(bytes, data, length);
        } else if (type == "fdAT") {
            Require(control.has_value() && Read32(bytes, data) == sequence++,
                    "fdAT out of sequence");
            // The first 4 bytes are the sequence number and would spoil the compressed stream.
            packed.append(bytes, data + 4, length - 4);
        } else if (type == "IEND") {
            // The last frame has no fcTL after it to set off its composing.
            compose();
            ended = true;
        }
    }
    Require(declaredFrames.has_value(), "no acTL: not an animation");
    Require(*declaredFrames == animation.frames.size(),
            "acTL says " + std::to_string(*declaredFrames) + " frames, the file holds " +
                std::to_string(animation.frames.size()));
    return animation;
}

// Adds up the durations until the time falls inside a frame. A frame's end belongs to the next
// one: with two frames of 0.1 s, 0.1 gives the second, and the 1e-9 keeps that true when the sum
// is slightly off. The animation must hold at least one frame, and the returned reference is valid
// only as long as it does.
const Animation::Frame& FrameAt(const Animation& animation, double seconds) {
    double start = 0;
    for (const Animation::Frame& frame : animation.frames) {
        if (seconds < start + frame.seconds - 1e-9) {
            return frame;
        }
        start += frame.seconds;
    }
    return animation.frames.back();
}

}  // namespace testing_support
