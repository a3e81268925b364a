/*
 * Empties SDL's event queue once per call and passes each event on: pointer, focus and quit to
 * Input, keys to Keyboard, controller events to GameControllers, and repaints to the renderer.
 * Input::BeginFrame has to come before this call, not between it and the game's reading of Input,
 * or it would wipe what was gathered here.
 */
#include "platform/input/sdl_events.h"

#include <SDL2/SDL.h>

#include "platform/input/game_controllers.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/render/renderer.h"

namespace platform {

void PollSdlEvents(Renderer& renderer) {
    // A run without a window has no player at a controller.
    if (!renderer.headless()) {
        // Comes before the loop, since controllers already plugged in are reported as events once
        // the subsystem starts.
        GameControllers::Open();
    }
    // Touches arrive as the mouse events SDL makes of the first finger, which keeps multi-touch
    // off; the touch events themselves are not read.
    SDL_Event event;
    // Runs until the queue is empty, so everything that happened since the last call lands in one
    // frame, in order.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    // SDL gives window coordinates that grow downwards, while Input takes screen
                    // pixels with y up, so each point goes through the renderer.
                    Input::PointerDown(renderer.WindowToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    Input::PointerUp(renderer.WindowToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                Input::PointerMove(renderer.WindowToScreen(event.motion.x, event.motion.y));
                break;
            case SDL_KEYDOWN:
                // Without the repeat test, holding F11 would keep switching back and forth. The
                // key still goes on to Keyboard, which ignores it.
                if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
                    renderer.ToggleFullscreen();
                }
                Keyboard::Down(event.key.keysym.scancode, (event.key.keysym.mod & KMOD_SHIFT) != 0,
                               event.key.repeat != 0);
                break;
            case SDL_KEYUP:
                Keyboard::Up(event.key.keysym.scancode);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index; in the removal and axis events it is an instance
                // id.
                GameControllers::Added(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                GameControllers::Removed(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                // The controller's id is not passed on, so buttons act alike whichever controller
                // they come from.
                GameControllers::ButtonDown(event.cbutton.button);
                break;
            case SDL_CONTROLLERBUTTONUP:
                GameControllers::ButtonUp(event.cbutton.button);
                break;
            case SDL_CONTROLLERAXISMOTION:
                GameControllers::AxisMoved(event.caxis.which, event.caxis.axis, event.caxis.value);
                break;
            case SDL_WINDOWEVENT:
                // A window put away loses the player's focus with it, whatever the desktop says.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Minimizing may report both events. The second finds no pointer held, so a
                    // press is cancelled only once.
                    Input::FocusChanged(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Input::FocusChanged(true);
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    renderer.RequestRepaint();
                }
                break;
            case SDL_QUIT:
                // Only noted here: the remaining events are still read, and the request outlasts
                // BeginFrame.
                Input::RequestQuit();
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
