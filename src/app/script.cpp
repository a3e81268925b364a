/*
 * Reads the text of a scripted run into a list of typed commands, without carrying any of them
 * out. ParseScript splits the text into lines and each line into words, and ParseCommand picks the
 * command by the first word and checks its arguments. The helpers throw ScriptError without
 * knowing where they are, and ParseScript adds the line number. The first bad line ends the
 * reading, so a caller gets a whole script or none.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/input/game_controllers.h"
#include "platform/input/keyboard.h"

namespace app {
namespace {

// Splits at any whitespace with no quoting, so a name in a script cannot contain a space. The
// carriage return of a Windows line ending is dropped here too.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

double Number(const std::string& word, const std::string& what) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // from_chars reads "inf" and "nan" as numbers, hence the finite check. Comparing stop with end
    // refuses trailing text such as "2s".
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        throw ScriptError(what + " must be a number, not \"" + Escaped(word) + "\"");
    }
    return value;
}

double Seconds(const std::string& word) {
    const double seconds = Number(word, "seconds");
    if (seconds < 0) {
        throw ScriptError("seconds cannot be negative");
    }
    return seconds;
}

platform::Vec2 Point(const std::string& x, const std::string& y) {
    return {static_cast<float>(Number(x, "x")), static_cast<float>(Number(y, "y"))};
}

// Needs at least one word, which ParseScript ensures by skipping blank lines. Commands with two
// forms are told apart by the number of arguments alone.
Script::Command ParseCommand(const std::vector<std::string>& words) {
    const std::string& verb = words[0];
    const std::size_t arguments = words.size() - 1;
    auto expect = [&](std::size_t count, const char* usage) {
        if (arguments != count) {
            throw ScriptError(std::string("usage: ") + usage);
        }
    };
    if (verb == "wait") {
        expect(1, "wait SECONDS");
        return Script::Wait{Seconds(words[1])};
    }
    if (verb == "wait-shown") {
        if (arguments != 1 && arguments != 2) {
            throw ScriptError("usage: wait-shown NAME [SECONDS]");
        }
        return Script::WaitShown{words[1],
                                 arguments == 2 ? Seconds(words[2]) : Script::kDefaultShownTimeout};
    }
    if (verb == "tap") {
        // One argument is always an element name, even if it looks like a number: "tap 5" seeks an
        // element called 5, while "tap 5 8" is a point.
        if (arguments == 1) {
            return Script::TapElement{words[1]};
        }
        expect(2, "tap NAME | tap X Y");
        return Script::TapPoint{Point(words[1], words[2])};
    }
    if (verb == "drag") {
        if (arguments == 3) {
            return Script::DragElements{words[1], words[2], Seconds(words[3])};
        }
        expect(5, "drag X1 Y1 X2 Y2 SECONDS | drag NAME NAME SECONDS");
        return Script::Drag{Point(words[1], words[2]), Point(words[3], words[4]),
                            Seconds(words[5])};
    }
    if (verb == "back") {
        expect(0, "back");
        return Script::Back{};
    }
    if (verb == "key") {
        expect(1, "key NAME");
        // Checking the name now makes a misspelt key fail while the script is read, not midway
        // through the run.
        if (!platform::Keyboard::Knows(words[1])) {
            throw ScriptError("there is no key named \"" + Escaped(words[1]) + "\"");
        }
        return Script::Key{words[1]};
    }
    if (verb == "button") {
        expect(1, "button NAME");
        if (!platform::GameControllers::Knows(words[1])) {
            throw ScriptError("there is no controller button named \"" + Escaped(words[1]) + "\"");
        }
        return Script::ControllerButton{words[1]};
    }
    if (verb == "focus-lost" || verb == "focus-gained") {
        expect(0, verb.c_str());
        return Script::Focus{verb == "focus-gained"};
    }
    if (verb == "show" || verb == "hide") {
        expect(1, verb == "show" ? "show NAME" : "hide NAME");
        return Script::ShowScreen{words[1], verb == "show"};
    }
    if (verb == "screenshot") {
        expect(1, "screenshot FILE");
        return Script::Screenshot{words[1]};
    }
    if (verb == "state") {
        expect(1, "state FILE");
        return Script::State{words[1]};
    }
    if (verb == "quit") {
        expect(0, "quit");
        return Script::Quit{};
    }
    throw ScriptError("unknown command \"" + Escaped(verb) + "\"");
}

}  // namespace

std::string Escaped(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        // Plain char may be signed, and a byte such as 0xff would then be negative and index kHex
        // out of bounds.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            escaped += c;
        } else {
            // The high four bits come first: a tab, byte 9, becomes \x09. Escaping the backslash
            // as \x5c keeps it distinct from the escapes themselves.
            escaped += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    return escaped;
}

Script ParseScript(const std::string& text) {
    Script script;
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        // Counted before any line is skipped, so the numbers match those of a text editor.
        ++number;
        const auto words = Words(line);
        // A # starts a comment only as the first character of the first word. Indented comments
        // are skipped, but "wait 1 # pause" has too many arguments and is refused.
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        try {
            script.lines.push_back({number, line, ParseCommand(words)});
        } catch (const ScriptError& error) {
            throw ScriptError("script line " + std::to_string(number) + ": " + error.what());
        }
    }
    return script;
}

}  // namespace app
