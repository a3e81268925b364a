/*
 * Drains SDL's event queue and passes each event it knows to Input or the renderer, dropping the
 * rest. Mouse positions go through the renderer first, which maps window coordinates to the
 * screen's. Results pile up in Input's static state, so Input::BeginFrame has to run before this
 * and not between it and the game's reading, or it would wipe what was just recorded.
 */
#include "platform/input/sdl_events.h"

#include <SDL2/SDL.h>

#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace platform {

void PollSdlEvents(Renderer& renderer) {
    // Touches arrive as the mouse events SDL makes of the first finger, which keeps multi-touch
    // off; the touch events themselves are not read.
    SDL_Event event;
    // The queue is emptied in one go, so a press and a release that fall within one frame both
    // arrive, in order.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Input::PointerDown(renderer.WindowToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // Other buttons are left out here as on the press, so letting go of the right one
                // cannot end a drag of the left.
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Input::PointerUp(renderer.WindowToScreen(event.button.x, event.button.y));
                }
                break;
            // Moves count with no button held too, so the pointer position follows a hovering
            // mouse.
            case SDL_MOUSEMOTION:
                Input::PointerMove(renderer.WindowToScreen(event.motion.x, event.motion.y));
                break;
            case SDL_KEYDOWN:
                // A key held down sends repeated key-down events, which would flip the window back
                // and forth.
                if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
                    renderer.ToggleFullscreen();
                }
                break;
            case SDL_KEYUP:
                // These keys act on release, which does not repeat while a key is held.
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                    event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                    Input::BackReleased();
                } else if (event.key.keysym.scancode == SDL_SCANCODE_SPACE ||
                           event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                           event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) {
                    Input::TapKeyReleased();
                }
                break;
            case SDL_WINDOWEVENT:
                // A window put away loses the player's focus with it, whatever the desktop says.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    Input::FocusChanged(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Input::FocusChanged(true);
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    renderer.RequestRepaint();
                }
                break;
            case SDL_QUIT:
                Input::RequestQuit();
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
