#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene/vector.h"

namespace app {

// A scripted run: one command a line, carried out in order (see README: Scripted runs).
struct Script {
    struct Wait {
        double seconds;
    };
    struct WaitShown {
        std::string screen;
        double timeoutSeconds;
    };
    struct TapElement {
        std::string element;
    };
    // Screen pixels from the top-left corner, as a player would measure a screenshot.
    struct TapPoint {
        platform::Vec2 point;
    };
    struct Drag {
        platform::Vec2 from;
        platform::Vec2 to;
        double seconds;
    };
    // From the centre of one element to the centre of another, each found as TapElement finds
    // its element when the line begins.
    struct DragElements {
        std::string from;
        std::string to;
        double seconds;
    };
    struct Back {};
    // A press and release of a key, by SDL's name of it ("Right", "Return", "3"), and of a
    // game controller's button ("a", "dpright", "start").
    struct Key {
        std::string name;
    };
    struct ControllerButton {
        std::string name;
    };
    // The window losing or gaining the player's focus.
    struct Focus {
        bool gained;
    };
    // A developer's line: shows or hides a screen directly, as no player can.
    struct ShowScreen {
        std::string screen;
        bool shown;
    };
    struct Screenshot {
        std::string path;
    };
    struct State {
        std::string path;
    };
    struct Quit {};
    using Command = std::variant<Wait, WaitShown, TapElement, TapPoint, Drag, DragElements, Back,
                                 Key, ControllerButton, Focus, ShowScreen, Screenshot, State, Quit>;

    struct Line {
        int number;
        std::string text;
        Command command;
    };
    std::vector<Line> lines;

    static constexpr double kDefaultShownTimeout = 10;
};

// A script that cannot be read; its message names the line.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The words of a script as messages show them: each byte that is not printable ASCII, and the
// backslash, written as \xHH, so that a binary file makes a readable line.
std::string Escaped(std::string_view text);

// Blank lines and lines starting with # are skipped.
Script ParseScript(const std::string& text);

}  // namespace app
