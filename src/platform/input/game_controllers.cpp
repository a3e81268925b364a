/*
 * Turns SDL's controller events into the same Input calls that the keyboard makes. Two maps keyed
 * by SDL's instance id hold the state between events: the opened controllers, and which way each
 * left stick is pushed. The d-pad acts when pressed, A, B and Start when released, and a stick
 * when it leaves the middle. Tap sends a named button through the same two button handlers.
 */
#include "platform/input/game_controllers.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/input/input.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

// A stick pushed past the first mark counts as one arrow press; it must come back inside the
// second before it counts again, so that a stick resting near the mark does not chatter.
constexpr int kPushed = 16384;
// A reading of 12000 presses nothing on the way out, yet keeps a stick pushed on the way back;
// 9829 lets it go.
constexpr int kReleased = 9830;

// Which way each stick axis of a controller stands: -1, 0 or 1.
struct Stick {
    int x = 0;
    int y = 0;
};

// The map owns its controllers: each must be closed before its entry is erased, as Removed does.
std::map<SDL_JoystickID, SDL_GameController*>& Opened() {
    static std::map<SDL_JoystickID, SDL_GameController*> opened;
    return opened;
}

std::map<SDL_JoystickID, Stick>& Sticks() {
    static std::map<SDL_JoystickID, Stick> sticks;
    return sticks;
}

// The new way of one axis, and the arrow it presses when it leaves the middle.
int Follow(int way, int value, Input::Key negative, Input::Key positive) {
    // A pushed axis can only return to the middle. A jump from 20000 to -20000 keeps way 1 and
    // presses nothing until a reading falls inside the released range.
    if (way != 0) {
        return std::abs(value) < kReleased ? 0 : way;
    }
    if (value <= -kPushed) {
        Input::KeyPressed(negative);
        return -1;
    }
    if (value >= kPushed) {
        Input::KeyPressed(positive);
        return 1;
    }
    return 0;
}

}  // namespace

void GameControllers::Open() {
    // Makes repeated calls harmless, since the event poll calls this every time.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Game controllers are not available: ") + SDL_GetError());
    }
}

void GameControllers::Added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Info(std::string("A game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    // The device index only serves to open the controller. Removal and axis events name it by
    // instance id, so that is the key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts how often a controller is opened. When the id is already known, closing gives
    // back the extra count and leaves the first opening in use.
    if (!Opened().emplace(id, controller).second) {
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller plugged in: ") + (name ? name : "unnamed"));
}

void GameControllers::Removed(int instanceId) {
    if (const auto found = Opened().find(instanceId); found != Opened().end()) {
        SDL_GameControllerClose(found->second);
        Opened().erase(found);
    }
    // Done even for a controller that was never opened here, because AxisMoved makes an entry for
    // whatever id it is given.
    Sticks().erase(instanceId);
}

void GameControllers::ButtonDown(int button) {
    using Key = Input::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            Input::KeyPressed(Key::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            Input::KeyPressed(Key::Down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            Input::KeyPressed(Key::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            Input::KeyPressed(Key::Right);
            break;
        default:
            break;
    }
}

void GameControllers::ButtonUp(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            // A counts both as a tap anywhere and as a press on the focused item, just as Space
            // and Enter do.
            Input::TapKeyReleased();
            Input::KeyPressed(Input::Key::Press);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            Input::BackReleased();
            break;
        case SDL_CONTROLLER_BUTTON_START:
            Input::KeyPressed(Input::Key::Pause);
            break;
        default:
            break;
    }
}

void GameControllers::AxisMoved(int instanceId, int axis, int value) {
    using Key = Input::Key;
    // The first reading from a controller creates its stick in the middle.
    Stick& stick = Sticks()[instanceId];
    // SDL's stick axes grow to the right and downwards.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick.x = Follow(stick.x, value, Key::Left, Key::Right);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick.y = Follow(stick.y, value, Key::Up, Key::Down);
    }
}

bool GameControllers::Knows(std::string_view name) {
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str()) !=
           SDL_CONTROLLER_BUTTON_INVALID;
}

bool GameControllers::Tap(std::string_view name) {
    const SDL_GameControllerButton button =
        SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        return false;
    }
    // Each button acts in only one of the two: "dpright" presses Right in the first, "a" presses
    // in the second.
    ButtonDown(button);
    ButtonUp(button);
    return true;
}

}  // namespace platform
