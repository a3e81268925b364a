/*
 * Maps SDL scancodes to Input's keys, split between press and release. Down handles the arrows,
 * Tab and numbers; Up handles back, tap and press, so holding Enter gives a single press when it
 * is let go. Knows and Tap start from a key's name instead, and Tap runs the same Down and Up as a
 * real key.
 */
#include "platform/input/keyboard.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/input/input.h"

namespace platform {
namespace {

constexpr std::string_view kShift = "Shift+";

SDL_Scancode ScancodeOf(std::string_view name) {
    if (name.starts_with(kShift)) {
        name.remove_prefix(kShift.size());
    }
    return SDL_GetScancodeFromName(std::string(name).c_str());
}

}  // namespace

// Works in two steps: keys that repeat while held return from the first switch, and only the
// others reach the repeat check and the numbers.
void Keyboard::Down(int scancode, bool shift, bool repeat) {
    using Key = Input::Key;
    switch (scancode) {
        case SDL_SCANCODE_UP:
            Input::KeyPressed(Key::Up);
            return;
        case SDL_SCANCODE_DOWN:
            Input::KeyPressed(Key::Down);
            return;
        case SDL_SCANCODE_LEFT:
            Input::KeyPressed(Key::Left);
            return;
        case SDL_SCANCODE_RIGHT:
            Input::KeyPressed(Key::Right);
            return;
        case SDL_SCANCODE_TAB:
            Input::KeyPressed(shift ? Key::Previous : Key::Next);
            return;
        default:
            break;
    }
    // A number held down drops one emoji, not a row of them.
    if (repeat) {
        return;
    }
    // The number row and the keypad have separate scancodes, so both are listed.
    switch (scancode) {
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1:
            Input::KeyPressed(Key::One);
            break;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2:
            Input::KeyPressed(Key::Two);
            break;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3:
            Input::KeyPressed(Key::Three);
            break;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4:
            Input::KeyPressed(Key::Four);
            break;
        default:
            break;
    }
}

void Keyboard::Up(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            Input::BackReleased();
            break;
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            Input::TapKeyReleased();
            Input::KeyPressed(Input::Key::Press);
            break;
        default:
            break;
    }
}

bool Keyboard::Knows(std::string_view name) {
    return ScancodeOf(name) != SDL_SCANCODE_UNKNOWN;
}

bool Keyboard::Tap(std::string_view name) {
    // ScancodeOf drops the prefix from its own copy, so `name` still has it for the shift test
    // below. "Shift+Tab" gives Tab's scancode with shift true, and so Key::Previous.
    const SDL_Scancode scancode = ScancodeOf(name);
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        return false;
    }
    Down(scancode, name.starts_with(kShift), false);
    // Both halves run for any key, as each ignores the scancodes it does not handle.
    Up(scancode);
    return true;
}

}  // namespace platform
