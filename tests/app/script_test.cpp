/*
 * Checks ParseScript by itself, without a game: good text becomes a list of numbered lines, each
 * holding one command as a variant, and bad text throws a ScriptError that names its line. The
 * first two tests read values out of the variants, where std::get throws if the parser chose
 * another command. The other two look at the error's message.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Script, ReadsEveryCommand) {
    const Script script = ParseScript(
        "# a tour of the lobby\n"
        "wait 1.5\n"
        "wait-shown Forms.Lobby\n"
        "wait-shown Forms.SelectGame 3\n"
        "\n"
        "tap btnPlay\n"
        "tap 540 960\n"
        "drag 100 200 300 400 0.5\n"
        "drag Emoji2 matrix34 0.4\n"
        "back\n"
        "focus-lost\n"
        "focus-gained\n"
        "show Forms.Results\n"
        "hide Forms.Lobby\n"
        "screenshot out.png\n"
        "state out.json\n"
        "quit\n");
    // Seventeen lines less the comment and the blank one make 15 commands.
    ASSERT_EQ(script.lines.size(), 15u);
    EXPECT_EQ(script.lines[0].number, 2);
    EXPECT_DOUBLE_EQ(std::get<Script::Wait>(script.lines[0].command).seconds, 1.5);
    EXPECT_DOUBLE_EQ(std::get<Script::WaitShown>(script.lines[1].command).timeoutSeconds,
                     Script::kDefaultShownTimeout);
    EXPECT_EQ(std::get<Script::WaitShown>(script.lines[2].command).screen, "Forms.SelectGame");
    // One word after tap names an element, while two numbers are a point.
    EXPECT_EQ(std::get<Script::TapElement>(script.lines[3].command).element, "btnPlay");
    EXPECT_EQ(std::get<Script::TapPoint>(script.lines[4].command).point,
              (platform::Vec2{540, 960}));
    // Five arguments are two points and a time; three, as in the next command, are two elements
    // and a time.
    const auto& drag = std::get<Script::Drag>(script.lines[5].command);
    EXPECT_EQ(drag.to, (platform::Vec2{300, 400}));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    const auto& between = std::get<Script::DragElements>(script.lines[6].command);
    EXPECT_EQ(between.from, "Emoji2");
    EXPECT_EQ(between.to, "matrix34");
    EXPECT_DOUBLE_EQ(between.seconds, 0.4);
    EXPECT_TRUE(std::holds_alternative<Script::Back>(script.lines[7].command));
    EXPECT_FALSE(std::get<Script::Focus>(script.lines[8].command).gained);
    EXPECT_TRUE(std::get<Script::Focus>(script.lines[9].command).gained);
    const auto& show = std::get<Script::ShowScreen>(script.lines[10].command);
    EXPECT_EQ(show.screen, "Forms.Results");
    EXPECT_TRUE(show.shown);
    EXPECT_FALSE(std::get<Script::ShowScreen>(script.lines[11].command).shown);
    EXPECT_EQ(std::get<Script::Screenshot>(script.lines[12].command).path, "out.png");
    EXPECT_EQ(std::get<Script::State>(script.lines[13].command).path, "out.json");
    EXPECT_TRUE(std::holds_alternative<Script::Quit>(script.lines[14].command));
}

TEST(Script, ReadsKeysAndControllerButtonsBySdlNames) {
    const Script script = ParseScript("key Right\nkey 3\nkey Shift+Tab\nbutton dpright\n");
    ASSERT_EQ(script.lines.size(), 4u);
    EXPECT_EQ(std::get<Script::Key>(script.lines[0].command).name, "Right");
    // Names stay text, so the digit is the name of a key and not a number.
    EXPECT_EQ(std::get<Script::Key>(script.lines[1].command).name, "3");
    EXPECT_EQ(std::get<Script::Key>(script.lines[2].command).name, "Shift+Tab");
    EXPECT_EQ(std::get<Script::ControllerButton>(script.lines[3].command).name, "dpright");
}

TEST(Script, NamesTheLineItCannotRead) {
    // Mostly wrong counts of arguments or words where numbers belong. Key and button names are
    // looked up while parsing, so an unknown one is refused before anything runs.
    const char* broken[] = {"jump 3",       "wait",     "wait soon",     "wait -1",    "tap 1 2 3",
                            "drag 1 2 3 4", "drag a b", "drag a b soon", "screenshot", "quit now",
                            "wait-shown",   "tap 10 x", "show",          "hide a b",   "key",
                            "key Nowhere",  "key a b",  "button",        "button zz"};
    for (const char* line : broken) {
        SCOPED_TRACE(line);
        try {
            // A good line goes first, so the message has to say 2 and cannot pass by naming the
            // first line.
            ParseScript(std::string("wait 1\n") + line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("script line 2: ", 0), 0u) << error.what();
        }
    }
}

TEST(Script, ShowsTheBytesOfABinaryLineEscaped) {
    // The length is given because the text holds a zero byte, where a plain literal would end.
    // Printable bytes stay as they are and the others become \x and two hex digits. The backslash
    // is written as \x5c too, so a real one cannot be mistaken for an escape.
    const std::string cases[][2] = {
        {std::string("\x89PNG\x1a\x00\xff", 7), "unknown command \"\\x89PNG\\x1a\\x00\\xff\""},
        {"wait \x1b[2J", "seconds must be a number, not \"\\x1b[2J\""},
        {"w\\ait 1", "unknown command \"w\\x5cait\""},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(message);
        try {
            ParseScript(line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()), "script line 1: " + message);
        }
    }
}

}  // namespace
}  // namespace app
