#pragma once

#include <string_view>

namespace platform {

// The keys of the keyboard as the game takes them, told by the window's events or by a scripted
// run, turned into Input: the arrows and Tab (Shift+Tab backwards) move the focus and repeat while
// held, 1 to 4 pick the tray's emoji, and a release of Space or Enter presses (and taps), of
// Escape goes back.
class Keyboard {
  public:
    Keyboard() = delete;

    // `scancode` is an SDL_Scancode.
    static void Down(int scancode, bool shift, bool repeat);
    static void Up(int scancode);

    // Whether SDL has a key of that name ("Right", "Return", "3"), with "Shift+" before it for
    // the key pressed with Shift.
    static bool Knows(std::string_view name);
    // A press and release of the named key, as one frame's input; false for a name it does not
    // know.
    static bool Tap(std::string_view name);
};

}  // namespace platform
