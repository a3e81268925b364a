/*
 * Feeds key, button and stick events to Keyboard and GameControllers and checks the list of
 * Input::Key values they add up to, along with the tap and back flags. That state belongs to Input
 * and not to a test object, so a test counts on starting with an empty list.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/game_controllers.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"

namespace platform {
namespace {

using Key = Input::Key;

std::vector<Key> Keys() {
    return Input::keys();
}

TEST(Keys, TheArrowsAndTabRepeatWhileHeldAndTheNumbersDoNot) {
    // The second argument is Shift and the third marks a repeat of a held key. Right counts twice
    // here, Shift+Tab gives Previous and a repeated plain Tab gives Next.
    Keyboard::Down(SDL_SCANCODE_RIGHT, false, false);
    Keyboard::Down(SDL_SCANCODE_RIGHT, false, true);
    Keyboard::Down(SDL_SCANCODE_TAB, true, false);
    Keyboard::Down(SDL_SCANCODE_TAB, false, true);
    Keyboard::Down(SDL_SCANCODE_3, false, false);
    // This repeat adds nothing, and neither does the 5 below, while the keypad's 1 counts as One.
    Keyboard::Down(SDL_SCANCODE_3, false, true);
    Keyboard::Down(SDL_SCANCODE_KP_1, false, false);
    Keyboard::Down(SDL_SCANCODE_5, false, false);
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Right, Key::Right, Key::Previous, Key::Next,
                                        Key::Three, Key::One}));
}

TEST(Keys, EnterAndSpacePressAndTapOnReleaseAndEscapeGoesBack) {
    Keyboard::Down(SDL_SCANCODE_RETURN, false, false);
    EXPECT_TRUE(Keys().empty());
    EXPECT_FALSE(Input::tapKeyReleasedThisFrame());
    Keyboard::Up(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Keys(), std::vector<Key>{Key::Press});
    EXPECT_TRUE(Input::tapKeyReleasedThisFrame());
    EXPECT_FALSE(Input::backReleasedThisFrame());
    Keyboard::Up(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Input::backReleasedThisFrame());
    // A new frame drops the keys collected so far.
    Input::BeginFrame();
    EXPECT_TRUE(Keys().empty());
}

TEST(Keys, AControllerIsTheArrowsEnterBackAndPause) {
    // Directions count when the button goes down, the others when it comes up.
    GameControllers::ButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP);
    GameControllers::ButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    GameControllers::ButtonUp(SDL_CONTROLLER_BUTTON_A);
    GameControllers::ButtonUp(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Up, Key::Left, Key::Press, Key::Pause}));
    EXPECT_TRUE(Input::tapKeyReleasedThisFrame());
    EXPECT_FALSE(Input::backReleasedThisFrame());
    GameControllers::ButtonUp(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(Input::backReleasedThisFrame());
}

TEST(Keys, AStickPushedCountsOnceUntilItComesBackToTheMiddle) {
    constexpr int kStick = 7;
    const int x = SDL_CONTROLLER_AXIS_LEFTX;
    const int y = SDL_CONTROLLER_AXIS_LEFTY;
    GameControllers::AxisMoved(kStick, x, 12000);  // not yet pushed
    GameControllers::AxisMoved(kStick, x, 30000);
    // A push starts somewhere above 12000 but ends below 14000, so a stick trembling near the
    // threshold does not count twice.
    GameControllers::AxisMoved(kStick, x, 14000);  // still pushed
    GameControllers::AxisMoved(kStick, x, 31000);
    GameControllers::AxisMoved(kStick, x, 2000);
    // The lowest 16-bit value, whose positive counterpart does not fit in 16 bits.
    GameControllers::AxisMoved(kStick, x, -32768);
    GameControllers::AxisMoved(kStick, y, 32767);
    // The right stick adds no key.
    GameControllers::AxisMoved(kStick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    // Both left axes are still pushed here; removing the controller ends its part in the test.
    GameControllers::Removed(kStick);
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Right, Key::Left, Key::Down}));
}

TEST(Keys, ScriptsNameKeysAndButtonsAsSdlDoes) {
    EXPECT_TRUE(Keyboard::Knows("Right"));
    EXPECT_TRUE(Keyboard::Knows("Shift+Tab"));
    EXPECT_FALSE(Keyboard::Knows("Nowhere"));
    EXPECT_TRUE(GameControllers::Knows("dpright"));
    EXPECT_FALSE(GameControllers::Knows("zz"));
    // A tap is a press and a release in one, so it serves keys that act on either. An unknown name
    // returns false and adds no key.
    EXPECT_TRUE(Keyboard::Tap("Shift+Tab"));
    EXPECT_TRUE(GameControllers::Tap("start"));
    EXPECT_FALSE(Keyboard::Tap("Nowhere"));
    EXPECT_EQ(Keys(), (std::vector<Key>{Key::Previous, Key::Pause}));
}

}  // namespace
}  // namespace platform
