#pragma once

#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/frame_record.h"
#include "platform/render/still_layers.h"
#include "platform/render/texture.h"
#include "platform/render/vertex.h"
#include "platform/scene/vector.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace platform {

// Which of a frame's batches a painting draws: from `first` up to `end`. The background is drawn
// with the first batch.
struct BatchRange {
    std::size_t first = 0;
    std::size_t end = SIZE_MAX;
};

class RenderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Draws frames on SDL2. A frame is recorded as it is asked for and drawn once it ends: a window
// draws it straight at the window's size (the screen scaled to fit, centred), and only when it
// differs from the frame on show or the window needs painting again; headless runs draw a frame
// only when its pixels are read (a screenshot, a read-back), into a target of the screen's size.
// A window keeps the frame it shows in a copy of its own size, so that a frame in which only
// a few pictures moved is painted again only around them. Where GL itself runs on the CPU, the
// window is not presented through GL, which would copy all of it each frame: the changed part of
// the copy is read back into the window's own surface and only that part is sent to the display.
// Either way the pictures are painted by the same driver as headless frames and screenshots.
// A window never waits for a picture that is decoding: the picture is asked for on a worker and
// left out until it is there, so that a new screen, or the screens built behind the splash, do
// not hold the frame up. Screenshots and read-backs wait for every picture.
// Prefers an accelerated driver and falls back to software; a window waits for the display's
// vertical blank where the driver can.
class Renderer {
  public:
    struct Settings {
        bool headless = false;
        int width = 1080;
        int height = 1920;
        std::string title = "Emoji Trio";
    };

    explicit Renderer(const Settings& settings);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Changes whenever a renderer is made or ends; textures uploaded to another one are stale.
    static std::uint64_t LiveGeneration() { return liveGeneration_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& driverName() const { return driverName_; }
    SDL_Renderer* sdl() const { return renderer_; }
    bool headless() const { return headless_; }
    // Frames a second the window is shown at (60 when the display does not say); whether
    // presenting waits for the display.
    int refreshRate() const { return refreshRate_; }
    bool vsync() const { return vsync_; }

    void BeginFrame(Color background);
    // Triangles in screen pixels; consecutive draws of one texture go out as one batch.
    void Draw(Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Ends the frame and shows it in the window, if there is one and the frame changed.
    void EndFrame();
    // Whether the last frame that ended looked different from the one before it, to the pixel
    // (or the window was painted again); a frame loop with nothing new to show may rest. A frame
    // that looks the same is not painted.
    bool lastFrameChanged() const { return lastFrameChanged_; }
    // The last frame that ended, as it was asked for.
    const FrameRecord& lastFrame() const { return shown_; }
    // The window was uncovered or resized: the next frame is painted whatever it shows.
    void RequestRepaint() { repaintRequested_ = true; }
    // A window goes to the whole desktop or back to its own size, keeping the screen letterboxed;
    // headless, nothing happens.
    void ToggleFullscreen();

    // The pixels drawn so far in this frame (or, between frames, of the last frame) inside
    // `region` (screen pixels, y up) at the screen's full size, cut to the screen; empty when
    // nothing of it is on the screen or it cannot be read.
    FramePixels ReadFrame(Rect region);
    // A PNG of the last frame at the screen's full size; false, with an error line, when it
    // cannot be written.
    bool Screenshot(const std::filesystem::path& path);

    // A point of the window (SDL pixels, y down) as a point of the screen (y up).
    Vec2 WindowToScreen(float windowX, float windowY) const;

  private:
    // How screen pixels map to the drawing surface: scaled, then moved by (left, top) pixels.
    struct Placement {
        float scale = 1;
        float left = 0;
        float top = 0;
    };

    // Draws `frame` on the current target; the window gets black bars around the screen. Unless
    // it waits for every picture, one still decoding is left out; false when one was.
    // With `clip`, only the batches that reach into it are drawn, and only inside it. A batch
    // that a later opaque one hides is passed over.
    bool Paint(const FrameRecord& frame, Placement placement, bool waitForPictures,
               const SDL_Rect* clip = nullptr, BatchRange batches = {});
    // Draws `frame` into the target of the screen's size, made on first need.
    bool PaintFullSize(const FrameRecord& frame);
    // A window reads its frames back now and then (a blur, a screenshot): the target of the
    // screen's size goes after each read, rather than hold a screen's worth of memory for good.
    void ReleaseFullSize();
    // Paints the window's copy again inside the `changed` areas (screen pixels), or all of it
    // when none are given or the copy does not hold the frame before, and copies it into the
    // window (unless frames go through the window's surface, which takes the parts painted);
    // false when there is no copy to paint into.
    bool PaintWindowCopy(const std::vector<Rect>* changed);
    // Brings the still layers of the busy frame shown into their texture (see StillLayers); the
    // number of its batches they hold, 0 when there are none to use.
    std::size_t PaintStillLayers(Placement placement);
    // A frame that was not busy, or did not change, has ended: the still layers go after a few.
    void RestStillLayers();
    // The window pixels around `changed` (screen pixels), with one more on each side for the
    // smoothing of edges, cut to the window.
    SDL_Rect WindowPixelsAround(Rect changed, Placement placement) const;
    // Sends the parts painted of the window copy to the window's surface and the display; false
    // when the window has no surface to take them.
    bool PresentThroughSurface();
    // Where the screen sits in the window: scaled to fit, centred.
    Placement WindowPlacement() const;

    static inline std::uint64_t liveGeneration_ = 0;

    int width_;
    int height_;
    bool headless_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* fullSize_ = nullptr;
    SDL_Texture* windowCopy_ = nullptr;
    int windowCopyWidth_ = 0;
    int windowCopyHeight_ = 0;
    bool windowCopyCurrent_ = false;  // it holds the frame the window shows
    // The still layers under a busy frame's moving parts, at the window copy's size.
    SDL_Texture* stillTexture_ = nullptr;
    StillLayers stillLayers_;
    // The window's drawing size at the last frame that ended, and its size before it went to the
    // whole desktop.
    int paintedWidth_ = 0;
    int paintedHeight_ = 0;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    // GL draws on the CPU: frames reach the window through its surface.
    bool throughSurface_ = false;
    // The parts of the window copy painted for the frame ending, in window pixels.
    std::vector<SDL_Rect> painted_;
    std::string driverName_;
    int refreshRate_ = 60;
    bool vsync_ = false;

    FrameRecord recording_;
    FrameRecord shown_;
    bool inFrame_ = false;
    bool lastFrameChanged_ = true;
    bool repaintRequested_ = true;
    // The window shows a frame that left out pictures still decoding, here (screen pixels): it
    // is painted again around them.
    bool shownIncomplete_ = false;
    std::vector<Rect> leftOut_;
    std::vector<SDL_Vertex> converted_;
};

}  // namespace platform
