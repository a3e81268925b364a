#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "platform/render/cpu_gl_threads.h"

namespace bench_support {

// A bare window (of the screen's size unless told, on a display that holds one; see
// bench/window_cost.py) with the GL renderer the game prefers and nothing of the game: the
// yardstick of the window benchmarks and of bench/bare_window. Not open without a display.
struct BareWindow {
    explicit BareWindow(Uint32 rendererFlags, int width = 1080, int height = 1920) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (window) {
            // As many drawing threads as the game's own window has, whichever is made first.
            const platform::CpuGlThreads threads;
            renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        }
    }
    ~BareWindow() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    bool open() const {
        return renderer && std::string(SDL_GetCurrentVideoDriver()) != "offscreen";
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace bench_support
