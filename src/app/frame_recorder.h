#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/recording_palette.h"
#include "platform/render/frame_pixels.h"

namespace platform {
class Renderer;
}  // namespace platform

namespace app {

// Writes the frames of a run into an animated PNG small enough for a page: 10 frames a second of
// game time, each shrunk to at most kMaxWidth pixels across, in one palette of 255 colours chosen
// from the whole run. Each frame after the first holds only the rectangle that changed, its
// unchanged pixels left transparent over the frame before, and a frame that changes nothing
// lengthens the one before. While the run goes, the changes wait in a temporary file in full
// colour; Finish chooses the palette and writes the picture.
class FrameRecorder {
  public:
    static constexpr int kFramesPerSecond = 10;
    static constexpr int kMaxWidth = 270;

    // Opens `path`; a file that cannot be written gives an error line, and no frames are taken.
    explicit FrameRecorder(std::filesystem::path path);

    // Takes the frame just drawn when one is due at `time` (seconds of game time).
    void AfterFrame(platform::Renderer& renderer, double time);
    // Takes `frame`, a whole screen, when one is due at `time`.
    void Add(const platform::FramePixels& frame, double time);
    // Writes the file; false, with an error line, when it could not be written whole.
    bool Finish();

  private:
    // A rectangle of the picture as it is to show from `tick` on.
    struct Change {
        std::int64_t tick = 0;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    class Writer;
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // The frame's place in the animation: whole tenths of a second of game time.
    static std::int64_t TickOf(double time);

    void Keep(const platform::FramePixels& frame, const Change& change);
    void Fail(const std::string& what);

    std::filesystem::path path_;
    std::ofstream file_;
    // The changes in the order they came, each followed by its pixels, deflated.
    std::unique_ptr<std::FILE, FileCloser> changes_;
    RecordingPalette palette_;
    // The last frame taken, which the next is compared with.
    platform::FramePixels previous_;
    std::int64_t lastTick_ = 0;
    std::int64_t changeCount_ = 0;
    bool failed_ = false;
};

}  // namespace app
