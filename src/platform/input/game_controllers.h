#pragma once

#include <string_view>

namespace platform {

// Game controllers through SDL's game controller API, plugged in before the game starts or while
// it runs: the left stick and the d-pad are the arrows, A presses (and taps) as Enter does, B is
// the back key and Start pauses. Any number may be plugged in; each one is heard.
class GameControllers {
  public:
    GameControllers() = delete;

    // Starts listening for controllers; those already plugged in then arrive as added. They stay
    // open until the game ends.
    static void Open();

    // What SDL reports: a device index for an added controller, an instance id for a removed
    // one, an SDL_GameControllerButton or SDL_GameControllerAxis with its value.
    static void Added(int deviceIndex);
    static void Removed(int instanceId);
    static void ButtonDown(int button);
    static void ButtonUp(int button);
    static void AxisMoved(int instanceId, int axis, int value);

    // Whether SDL has a controller button of that name ("a", "dpright", "start").
    static bool Knows(std::string_view name);
    // A press and release of the named button, as one frame's input; false for a name it does
    // not know.
    static bool Tap(std::string_view name);
};

}  // namespace platform
