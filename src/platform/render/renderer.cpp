#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/render/changed_areas.h"
#include "platform/render/cpu_gl_threads.h"
#include "platform/render/hidden_batches.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

// A window repaints only around a change that covers less than this share of the screen.
constexpr float kRepaintAroundShare = 0.8f;
// A window repaints a change in no more rectangles than this, changes nearer each other than
// kNearChange screen pixels in one: each rectangle costs a pass over the frame's drawings.
constexpr int kMostChangedAreas = 16;
constexpr float kNearChange = 24;
// A frame that changes at least this share of the screen is busy: it paints its moving parts
// over a copy of the still layers under them.
constexpr float kBusyShare = 0.25f;

// The drivers to try, best first: the accelerated ones are far faster for rotated,
// alpha-blended sprites than the software one, also on a CPU OpenGL.
constexpr const char* kPreferredDrivers[] = {"opengl", "opengles2", "software"};

// SDL_RENDER_DRIVER, when set, names the one driver to use.
std::string ChosenDriver() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return chosen ? chosen : "";
}

SDL_Renderer* CreateBestRenderer(SDL_Window* window, bool vsync) {
    std::vector<std::string> drivers(std::begin(kPreferredDrivers), std::end(kPreferredDrivers));
    if (const std::string chosen = ChosenDriver(); !chosen.empty()) {
        drivers = {chosen};
    }
    for (const std::string& wanted : drivers) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && wanted == info.name) {
                const Uint32 flags =
                    SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
                if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, flags)) {
                    return renderer;
                }
                Log::Info(std::string("Renderer ") + wanted +
                          " is not available: " + SDL_GetError());
            }
        }
    }
    return nullptr;
}

// Takes the texture off the GL framebuffer bound. SDL keeps a framebuffer for each size of target
// it has drawn into, and a texture left on one lives on after it is destroyed, until another of
// its size is drawn into: a window smaller than the screen would keep the screen-sized target
// that a read-back drew into for good.
void DetachBoundTarget() {
    using FramebufferTexture2D =
        void (*)(unsigned int, unsigned int, unsigned int, unsigned int, int);
    constexpr unsigned int kFramebuffer = 0x8D40;
    constexpr unsigned int kColorAttachment0 = 0x8CE0;
    constexpr unsigned int kTexture2D = 0x0DE1;
    static const auto detach =
        reinterpret_cast<FramebufferTexture2D>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
    if (detach) {
        detach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
    }
}

// Whether the GL that the current context draws with runs on the CPU (Mesa's llvmpipe or
// softpipe and the like): presenting through it copies the whole window, however little changed.
bool GlDrawsOnTheCpu() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) {
        return false;
    }
    const std::string renderer(reinterpret_cast<const char*>(name));
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos ||
           renderer.find("Software") != std::string::npos;
}

// The window: the whole screen scaled to fit the desktop's usable area.
SDL_Window* CreateWindow(const Renderer::Settings& settings) {
    if (settings.headless) {
        return SDL_CreateWindow(settings.title.c_str(), 0, 0, settings.width, settings.height,
                                SDL_WINDOW_HIDDEN);
    }
    SDL_Rect usable{0, 0, settings.width, settings.height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float scale =
        std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(settings.width),
                  0.95f * static_cast<float>(usable.h) / static_cast<float>(settings.height)});
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(std::lround(settings.width * scale)),
                            static_cast<int>(std::lround(settings.height * scale)),
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

SDL_Color ToSdl(Color color) {
    auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace

Renderer::Renderer(const Settings& settings)
    : width_(settings.width), height_(settings.height), headless_(settings.headless) {
    if (settings.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw RenderError(std::string("no display could be opened (") + SDL_GetError() +
                          "); run with --headless to play offscreen");
    }
    // Without a display SDL falls back on a driver that shows nothing.
    const std::string videoDriver = SDL_GetCurrentVideoDriver();
    if (!settings.headless && (videoDriver == "offscreen" || videoDriver == "dummy")) {
        throw RenderError("no display could be opened; run with --headless to play offscreen");
    }
    IMG_Init(IMG_INIT_PNG);
    {
        std::optional<CpuGlThreads> threads;
        if (!headless_) {
            threads.emplace();
        }
        // Pictures are drawn in order, never tested for depth: a depth buffer would cost the
        // window's size in memory again (8 MiB at 1080 × 1920 where GL draws on the CPU).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ = CreateWindow(settings);
        renderer_ = window_ ? CreateBestRenderer(window_, !headless_) : nullptr;
    }
    // Headless frames are only ever drawn at full size, so the target is made at once: a driver
    // that cannot make it fails here, not at the first screenshot.
    if (renderer_ && headless_) {
        fullSize_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      width_, height_);
    }
    if (!renderer_ || (headless_ && !fullSize_)) {
        const std::string reason = SDL_GetError();
        if (renderer_) {
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        throw RenderError("cannot draw the screen: " + reason);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    driverName_ = info.name;
    if (!headless_ && driverName_ != "software" && GlDrawsOnTheCpu()) {
        // SDL would otherwise back the window's surface with a GL renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        throughSurface_ = SDL_GetWindowSurface(window_) != nullptr;
    }
    // The window's surface is sent to the display at once; the frame pacer keeps the rate.
    vsync_ = !headless_ && !throughSurface_ && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
        mode.refresh_rate > 0) {
        refreshRate_ = mode.refresh_rate;
    }
    Texture::SetMaxSize(info.max_texture_width, info.max_texture_height);
    // One more reference keeps the GL driver loaded after this window goes (see the destructor).
    static bool glPinned = false;
    if (!glPinned && driverName_ != "software") {
        glPinned = SDL_GL_LoadLibrary(nullptr) == 0;
    }
    ++liveGeneration_;
    Log::Info("Drawing " + std::to_string(width_) + "x" + std::to_string(height_) + " with " +
              driverName_ + (throughSurface_ ? " into the window's surface" : "") + " on " +
              SDL_GetCurrentVideoDriver() +
              (headless_ ? std::string()
                         : ", " + std::to_string(refreshRate_) + " frames a second" +
                               (vsync_ ? " in step with the display" : "")));
}

Renderer::~Renderer() {
    ++liveGeneration_;
    if (windowCopy_) {
        SDL_DestroyTexture(windowCopy_);
    }
    if (stillTexture_) {
        SDL_DestroyTexture(stillTexture_);
    }
    stillLayers_.Forget();
    // The recorded frames hold their textures; those uploaded here go with the renderer.
    recording_.Begin(Color::Black());
    shown_.Begin(Color::Black());
    if (fullSize_) {
        SDL_DestroyTexture(fullSize_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // The video subsystem stays up for the process: quitting it unloads the GL driver, whose
    // allocations then look leaked, and a later renderer would load it all again.
}

void Renderer::BeginFrame(Color background) {
    recording_.Begin(background);
    inFrame_ = true;
}

void Renderer::Draw(Texture& texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) {
    recording_.Add(texture, vertices, indices);
}

void Renderer::EndFrame() {
    inFrame_ = false;
    // Only the pictures that can show are wanted: one under an opaque picture over the whole
    // screen lets go of its memory in the round, as one not drawn at all.
    const std::vector<DrawBatch>& drawn = recording_.batches();
    for (std::size_t i = recording_.FirstVisibleBatch(width_, height_); i < drawn.size(); ++i) {
        if (!headless_) {
            drawn[i].texture->Prefetch();
        }
        drawn[i].texture->Want();
    }
    // A window compares frames on its own pixels, headless runs on the screen's.
    const Placement placement = headless_ ? Placement{} : WindowPlacement();
    const PixelGrid grid{placement.scale, placement.left, placement.top,
                         static_cast<float>(height_)};
    // A window whose size changed is painted all over at its new size, whether or not its
    // events have said so yet.
    int outputWidth = 0, outputHeight = 0;
    if (!headless_) {
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    }
    const bool resized = outputWidth != paintedWidth_ || outputHeight != paintedHeight_;
    paintedWidth_ = outputWidth;
    paintedHeight_ = outputHeight;
    const bool repaint = repaintRequested_ || resized;
    lastFrameChanged_ = repaint || shownIncomplete_ || !recording_.SamePixels(shown_, grid);
    std::optional<std::vector<Rect>> changed;
    float changedArea = 0;
    if (lastFrameChanged_ && !headless_ && !repaint) {
        changed = recording_.ChangedAreas(shown_, grid);
        if (changed) {
            // The pictures left out while they decoded are painted where they lie, once they
            // are there, not with the whole window.
            changed->insert(changed->end(), leftOut_.begin(), leftOut_.end());
            changed = JoinedAreas(std::move(*changed), kMostChangedAreas, kNearChange);
            for (const Rect& area : *changed) {
                changedArea += area.width * area.height;
            }
        }
    }
    repaintRequested_ = false;
    std::swap(recording_, shown_);
    // Every picture of the frame just recorded has been drawn in the round of wanting.
    Texture::EndWantedRound();
    if (headless_ || !lastFrameChanged_) {
        RestStillLayers();
        return;
    }
    // A change over nearly all of the screen is painted straight into the window: the copy would
    // only add its own cost. Below that, painting around the change and copying the rest is
    // cheaper (a game screen whose emoji all move changes some 60 % of it).
    const float screenArea = static_cast<float>(width_) * height_;
    const bool small = changed && changedArea < kRepaintAroundShare * screenArea;
    if (throughSurface_) {
        if (PaintWindowCopy(small ? &*changed : nullptr) && PresentThroughSurface()) {
            return;
        }
        Log::Error(std::string("Cannot show frames through the window's surface (") +
                   SDL_GetError() + "); presenting them through GL");
        throughSurface_ = false;
        windowCopyCurrent_ = false;
    }
    if (!small || !PaintWindowCopy(&*changed)) {
        SDL_SetRenderTarget(renderer_, nullptr);
        leftOut_.clear();
        shownIncomplete_ = !Paint(shown_, WindowPlacement(), false);
        windowCopyCurrent_ = false;
    }
    SDL_RenderPresent(renderer_);
}

bool Renderer::PaintWindowCopy(const std::vector<Rect>* changed) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (!windowCopy_ || outputWidth != windowCopyWidth_ || outputHeight != windowCopyHeight_) {
        if (windowCopy_) {
            SDL_DestroyTexture(windowCopy_);
        }
        windowCopy_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                        outputWidth, outputHeight);
        windowCopyWidth_ = outputWidth;
        windowCopyHeight_ = outputHeight;
        windowCopyCurrent_ = false;
    }
    if (!windowCopy_) {
        return false;
    }
    const Placement placement = WindowPlacement();
    const bool around = windowCopyCurrent_ && changed;
    float changedArea = 0;
    for (std::size_t i = 0; around && i < changed->size(); ++i) {
        changedArea += (*changed)[i].width * (*changed)[i].height;
    }
    const float screenArea = static_cast<float>(width_) * height_;
    std::size_t still = 0;
    if (!around || changedArea >= kBusyShare * screenArea) {
        still = PaintStillLayers(placement);
    } else {
        RestStillLayers();
    }
    if (SDL_SetRenderTarget(renderer_, windowCopy_) != 0) {
        return false;
    }
    painted_.clear();
    leftOut_.clear();
    // Over the still layers only the batches above them are painted.
    const auto paintIn = [&](const SDL_Rect* clip) {
        if (still == 0) {
            return Paint(shown_, placement, false, clip);
        }
        SDL_RenderCopy(renderer_, stillTexture_, clip, clip);
        return Paint(shown_, placement, false, clip, {.first = still});
    };
    if (around) {
        bool complete = true;
        for (const Rect& area : *changed) {
            const SDL_Rect clip = WindowPixelsAround(area, placement);
            if (clip.w > 0 && clip.h > 0) {
                painted_.push_back(clip);
                SDL_RenderSetClipRect(renderer_, &clip);
                complete = paintIn(&clip) && complete;
            }
        }
        shownIncomplete_ = !complete;
    } else {
        painted_.push_back({0, 0, outputWidth, outputHeight});
        shownIncomplete_ = !paintIn(nullptr);
    }
    windowCopyCurrent_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!throughSurface_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, windowCopy_, nullptr, nullptr);
    }
    return true;
}

std::size_t Renderer::PaintStillLayers(Placement placement) {
    int width = 0, height = 0;
    if (stillTexture_) {
        SDL_QueryTexture(stillTexture_, nullptr, nullptr, &width, &height);
    }
    if (!stillTexture_ || width != windowCopyWidth_ || height != windowCopyHeight_) {
        if (stillTexture_) {
            SDL_DestroyTexture(stillTexture_);
        }
        stillTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                              windowCopyWidth_, windowCopyHeight_);
        if (stillTexture_) {
            // Copied pixel for pixel, as painted: nothing to blend or smooth.
            SDL_SetTextureBlendMode(stillTexture_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(stillTexture_, SDL_ScaleModeNearest);
        }
        stillLayers_.Forget();
    }
    const StillLayers::Repaint repaint =
        stillLayers_.Follow(shown_, recording_, static_cast<float>(width_) * height_);
    const std::size_t count = stillLayers_.count();
    if (count == 0 || !stillTexture_ || SDL_SetRenderTarget(renderer_, stillTexture_) != 0) {
        // Nothing stands still long enough to keep: the window's worth of pixels goes at once.
        if (stillTexture_) {
            SDL_DestroyTexture(stillTexture_);
            stillTexture_ = nullptr;
        }
        stillLayers_.Forget();
        return 0;
    }
    bool complete = true;
    if (repaint.whole) {
        complete = Paint(shown_, placement, false, nullptr, {.end = count});
    }
    for (const Rect& area : repaint.areas) {
        const SDL_Rect clip = WindowPixelsAround(area, placement);
        if (clip.w > 0 && clip.h > 0) {
            SDL_RenderSetClipRect(renderer_, &clip);
            complete = Paint(shown_, placement, false, &clip, {.end = count}) && complete;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A picture still decoding is painted with the window copy, where it is looked for again.
    leftOut_.clear();
    if (!complete) {
        stillLayers_.Forget();
        return 0;
    }
    return count;
}

void Renderer::RestStillLayers() {
    if (stillTexture_ && stillLayers_.Rest()) {
        SDL_DestroyTexture(stillTexture_);
        stillTexture_ = nullptr;
        stillLayers_.Forget();
    }
}

SDL_Rect Renderer::WindowPixelsAround(Rect changed, Placement placement) const {
    const SDL_Rect around = PixelsAround(
        changed, {placement.scale, placement.left, placement.top, static_cast<float>(height_)});
    const SDL_Rect window{0, 0, windowCopyWidth_, windowCopyHeight_};
    SDL_Rect cut{};
    SDL_IntersectRect(&around, &window, &cut);
    return cut;
}

bool Renderer::PresentThroughSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        SDL_SetRenderTarget(renderer_, nullptr);
        return false;
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    std::vector<SDL_Rect> sent;
    bool read = true;
    for (const SDL_Rect& area : painted_) {
        SDL_Rect part{};
        if (!SDL_IntersectRect(&area, &whole, &part)) {
            continue;
        }
        auto* pixels = static_cast<Uint8*>(surface->pixels) + part.y * surface->pitch +
                       part.x * surface->format->BytesPerPixel;
        read = read && SDL_RenderReadPixels(renderer_, &part, surface->format->format, pixels,
                                            surface->pitch) == 0;
        sent.push_back(part);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    return read && (sent.empty() || SDL_UpdateWindowSurfaceRects(
                                        window_, sent.data(), static_cast<int>(sent.size())) == 0);
}

bool Renderer::Paint(const FrameRecord& frame, Placement placement, bool waitForPictures,
                     const SDL_Rect* clip, BatchRange range) {
    const auto& batches = frame.batches();
    const PixelGrid grid{placement.scale, placement.left, placement.top,
                         static_cast<float>(height_)};
    const HiddenBatches hidden(frame, grid, [waitForPictures](const DrawBatch& batch) {
        return waitForPictures || batch.texture->Ready();
    });
    SDL_Rect target{};
    SDL_GetRendererOutputSize(renderer_, &target.w, &target.h);
    if (clip) {
        target = *clip;
    }
    const std::size_t first = std::max(range.first, hidden.FirstShownIn(target));
    const std::size_t end = std::min(range.end, batches.size());
    // Filled rather than cleared, so that a clip rectangle holds: colours are written as they are.
    const SDL_Color background = ToSdl(frame.background());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const bool atFullSize = placement.scale == 1 && placement.left == 0 && placement.top == 0;
    // Batches left out, or a solid picture sure to be painted over all of the target, leave
    // nothing of the background to see.
    if (first == 0 && atFullSize) {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderFillRect(renderer_, nullptr);
    } else if (first == 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        if (frame.background() != Color::Black()) {
            const SDL_FRect screen{placement.left, placement.top, width_ * placement.scale,
                                   height_ * placement.scale};
            SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b,
                                   background.a);
            SDL_RenderFillRectF(renderer_, &screen);
        }
    }
    const float height = static_cast<float>(height_);
    bool complete = true;
    for (std::size_t i = first; i < end; ++i) {
        const DrawBatch& batch = batches[i];
        const SDL_Rect around = PixelsAround(batch.bounds, grid);
        SDL_Rect reach{};
        if (!SDL_IntersectRect(&around, &target, &reach) || hidden.Hidden(i, reach)) {
            continue;
        }
        if (!waitForPictures && !batch.texture->Ready()) {
            complete = false;
            leftOut_.push_back(batch.bounds);
            continue;
        }
        SDL_Texture* texture = batch.texture->On(renderer_);
        if (!texture) {
            continue;
        }
        converted_.clear();
        bool solid = batch.texture->opaque();
        for (const Vertex& vertex : frame.VerticesOf(batch)) {
            converted_.push_back({{placement.left + vertex.position.x * placement.scale,
                                   placement.top + (height - vertex.position.y) * placement.scale},
                                  ToSdl(vertex.color),
                                  {vertex.uv.x, vertex.uv.y}});
            solid = solid && converted_.back().color.a == 255;
        }
        // A solid picture covers what lies below it: writing it is cheaper than blending it. (The
        // blend mode goes with each drawing queued; the filter would not, so it stays linear.)
        SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const std::span<const int> indices = frame.IndicesOf(batch);
        SDL_RenderGeometry(renderer_, texture, converted_.data(),
                           static_cast<int>(converted_.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    Texture::ReleaseSheetPixels();
    return complete;
}

void Renderer::ReleaseFullSize() {
    if (!headless_ && fullSize_) {
        if (driverName_ != "software" && SDL_SetRenderTarget(renderer_, fullSize_) == 0) {
            DetachBoundTarget();
            SDL_SetRenderTarget(renderer_, nullptr);
        }
        SDL_DestroyTexture(fullSize_);
        fullSize_ = nullptr;
    }
}

bool Renderer::PaintFullSize(const FrameRecord& frame) {
    if (!fullSize_) {
        fullSize_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                      width_, height_);
    }
    if (!fullSize_ || SDL_SetRenderTarget(renderer_, fullSize_) != 0) {
        return false;
    }
    Paint(frame, {}, true);
    return true;
}

bool Renderer::Screenshot(const std::filesystem::path& path) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    const bool read = pixels && PaintFullSize(inFrame_ ? recording_ : shown_) &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                           pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    ReleaseFullSize();
    if (!read || IMG_SavePNG(pixels.get(), path.c_str()) != 0) {
        Log::Error("Cannot write the screenshot " + path.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

Renderer::Placement Renderer::WindowPlacement() const {
    int outputWidth = width_, outputHeight = height_;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const float scale = std::min(static_cast<float>(outputWidth) / width_,
                                 static_cast<float>(outputHeight) / height_);
    return {scale, (outputWidth - width_ * scale) / 2, (outputHeight - height_ * scale) / 2};
}

Vec2 Renderer::WindowToScreen(float windowX, float windowY) const {
    if (headless_) {
        return {windowX, static_cast<float>(height_) - windowY};
    }
    // Window coordinates differ from output pixels on high-density displays.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const float density = static_cast<float>(outputWidth) / windowWidth;
    const Placement placement = WindowPlacement();
    const float x = (windowX * density - placement.left) / placement.scale;
    const float y = (windowY * density - placement.top) / placement.scale;
    return {x, static_cast<float>(height_) - y};
}

void Renderer::ToggleFullscreen() {
    if (!window_ || headless_) {
        return;
    }
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Error(std::string("Cannot change to or from the whole desktop: ") + SDL_GetError());
    } else if (fullscreen && windowedWidth_ > 0) {
        // Without a window manager nobody gives the window its size back, and SDL would go on
        // taking it for the desktop's: it is told the size it had.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    RequestRepaint();
}

}  // namespace platform
