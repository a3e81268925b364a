#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/render/frame_pixels.h"

namespace platform {
class Renderer;
}  // namespace platform

namespace app {

// Writes the frames of a run as they are drawn into an animated PNG: 20 frames a second of game
// time, each shrunk to at most kMaxWidth pixels across, so that a few seconds of play make a
// picture for a page. Frames go to the file as they come; the count is filled in at Finish.
class FrameRecorder {
  public:
    static constexpr int kFramesPerSecond = 20;
    static constexpr int kMaxWidth = 360;

    // Opens `path`; a file that cannot be written gives an error line, and no frames are taken.
    explicit FrameRecorder(std::filesystem::path path);

    // Takes the frame just drawn when one is due at `time` (seconds of game time).
    void AfterFrame(platform::Renderer& renderer, double time);
    // Completes the file; false, with an error line, when it could not be written whole.
    bool Finish();

    int frames() const { return frames_; }

  private:
    void WriteChunk(const char type[4], const std::vector<std::uint8_t>& data);
    void WriteHeader(int width, int height);
    void WriteFrame(const platform::FramePixels& frame);

    std::filesystem::path path_;
    // The last frame taken, which the next is written against.
    platform::FramePixels previous_;
    std::ofstream file_;
    int width_ = 0;
    int height_ = 0;
    int frames_ = 0;
    std::uint32_t sequence_ = 0;
    double nextDue_ = 0;
    bool failed_ = false;
};

}  // namespace app
