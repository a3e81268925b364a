// A bare SDL window with the renderer the game prefers, cleared and shown once, then left standing
// until it is closed: what the window system and the GL driver cost before any game runs, for
// bench/window_cost.py to set beside the game.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "support/bare_window.h"

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    int status = 0;
    {
        const bench_support::BareWindow bare(SDL_RENDERER_PRESENTVSYNC, width, height);
        if (!bare.open()) {
            std::fprintf(stderr, "bare-window: no display could be opened (%s)\n", SDL_GetError());
            status = 1;
        } else {
            SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
            SDL_RenderClear(bare.renderer);
            SDL_RenderPresent(bare.renderer);
            std::fprintf(stderr, "bare-window: shown\n");
            SDL_Event event;
            while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
                if (event.type == SDL_WINDOWEVENT &&
                    event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    SDL_RenderClear(bare.renderer);
                    SDL_RenderPresent(bare.renderer);
                }
            }
        }
    }
    SDL_Quit();
    return status;
}
