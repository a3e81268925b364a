#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/frame_pixels.h"
#include "platform/render/texture.h"
#include "platform/scene/vector.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

// A corner of a triangle: where it lands on the screen (pixels, y up), which point of the texture
// it shows (0 to 1, y down as textures are stored) and the colour it is multiplied by.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

class RenderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Draws the frame on SDL2: into a texture of the screen's size, which a window shows scaled to
// fit the desktop, or which stays offscreen in headless runs. Prefers an accelerated driver and
// falls back to software.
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

    void BeginFrame(Color background);
    // Triangles in screen pixels; consecutive draws of one texture go out as one batch.
    void Draw(Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Ends the frame and shows it in the window, if there is one.
    void EndFrame();
    // The pixels drawn so far in this frame inside `region` (screen pixels, y up), cut to the
    // screen; empty when nothing of it is on the screen or it cannot be read.
    FramePixels ReadFrame(Rect region);
    // A PNG of the last frame; false, with an error line, when it cannot be written.
    bool Screenshot(const std::filesystem::path& path);

    // A point of the window (SDL pixels, y down) as a point of the screen (y up).
    Vec2 WindowToScreen(float windowX, float windowY) const;

  private:
    void Flush();
    // Where the screen sits in the window: scaled to fit, centred.
    void ScreenPlacement(float& scale, float& left, float& top) const;

    static inline std::uint64_t liveGeneration_ = 0;

    int width_;
    int height_;
    bool headless_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::string driverName_;

    Texture* batchTexture_ = nullptr;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace platform
