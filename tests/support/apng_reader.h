#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testing_support {

// An animated PNG read back as a viewer plays it: every frame composed over the ones before,
// with how long it shows. Reads 8-bit RGBA and 8-bit palette pictures (with their transparency);
// throws AnimationError, saying why, at anything the format does not allow (a chunk's checksum,
// a sequence number out of turn, a frame outside the picture, a frame count that is not the
// frames' own).
struct Animation {
    struct Frame {
        double seconds = 0;
        std::vector<std::uint8_t> rgba;
    };
    int width = 0;
    int height = 0;
    std::vector<Frame> frames;
    // The picture's bytes, for their size.
    std::uintmax_t fileBytes = 0;
};

class AnimationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

Animation ReadAnimation(const std::filesystem::path& path);

// The frame showing at `seconds` from the start (the last one after the end).
const Animation::Frame& FrameAt(const Animation& animation, double seconds);

}  // namespace testing_support
