/*
 * Plays a script by splitting each line between two frame hooks. AfterFrame starts lines through
 * Begin and goes on within the same call while they finish at once. A line that needs coming
 * frames leaves a record in busy_, which BeforeFrame turns into pointer, key, button or focus
 * calls, one step a frame. Waits end in StillBusy, input lines in BeforeFrame. Fail stores the
 * reason and drops the record, after which neither hook does anything more.
 */
#include "app/script_runner.h"

#include "app/shown_elements.h"
#include "platform/input/game_controllers.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/screen_root.h"

namespace app {
namespace {

// Joins lambdas into one callable, so that std::visit picks the branch by the type of the command
// a line holds. A command type without a branch does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Looks through every shown screen, so one covered by another still counts.
bool IsShownScreen(const platform::Scene& scene, const std::string& name) {
    for (const platform::GameObject* screen : platform::ShownScreens(scene)) {
        if (screen->name() == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, platform::Scene& scene, Outputs outputs)
    : script_(std::move(script)), scene_(scene), outputs_(std::move(outputs)) {}

// Hands over at most one step per call. A tap takes two calls, Press then Release, so that one
// whole frame runs with the pointer down.
void ScriptRunner::BeforeFrame() {
    if (!busy_ || failure_) {
        return;
    }
    using Kind = Busy::Kind;
    // This refers into busy_, so nothing may read it once busy_ has been reset.
    Busy& busy = *busy_;
    switch (busy.kind) {
        case Kind::Press:
            platform::Input::PointerDown(busy.from);
            busy.kind = Kind::Release;
            break;
        case Kind::Release:
            platform::Input::PointerUp(busy.from);
            busy_.reset();
            break;
        case Kind::Drag: {
            // The first call only presses. The drag's clock starts here, when the press is sent,
            // and not when the line was begun.
            if (!busy.pressed) {
                platform::Input::PointerDown(busy.from);
                busy.pressed = true;
                busy.start = platform::Time::time();
                break;
            }
            // The frame about to run adds one step to the game time.
            const double elapsed = platform::Time::time() - busy.start;
            // A drag of 2 seconds pressed at time 10 has t = 0.25 at time 10.5, so from x 100 to x
            // 300 it is at 150. The cap keeps a late frame from overshooting the end; a duration
            // of 0 jumps there on the call after the press.
            const float t =
                busy.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / busy.seconds)) : 1.0f;
            const platform::Vec2 at = busy.from + (busy.to - busy.from) * t;
            platform::Input::PointerMove(at);
            // The cap makes the last t exactly 1, so this comparison holds. The move to the end
            // point has gone out before the release.
            if (t >= 1.0f) {
                platform::Input::PointerUp(at);
                busy_.reset();
            }
            break;
        }
        case Kind::Back:
            platform::Input::BackReleased();
            busy_.reset();
            break;
        case Kind::Key:
            platform::Keyboard::Tap(busy.screen);
            busy_.reset();
            break;
        case Kind::Button:
            platform::GameControllers::Tap(busy.screen);
            busy_.reset();
            break;
        case Kind::Focus:
            platform::Input::FocusChanged(busy.focused);
            busy_.reset();
            break;
        // Waits send no input; StillBusy ends them after a frame.
        case Kind::Wait:
        case Kind::WaitShown:
            break;
    }
}

// Runs as many lines as it can. With a show-screen, a screenshot and a tap in a row, the first two
// finish here and the tap is begun too, all in one call; its press goes out before the next frame.
void ScriptRunner::AfterFrame() {
    while (!failure_ && !quit_) {
        if (busy_ && StillBusy()) {
            return;
        }
        if (next_ >= script_.lines.size()) {
            return;
        }
        // The index moves on before the line has been carried out, which is why finished() also
        // asks for an empty busy_.
        const Script::Line& line = script_.lines[next_++];
        // Set before Begin, as Fail puts this number in its message, also when a wait fails many
        // frames later.
        busyLine_ = line.number;
        if (Begin(line)) {
            return;
        }
    }
}

// Needs busy_ to be set. Clears it when a wait is over; true makes AfterFrame stop for this frame.
bool ScriptRunner::StillBusy() {
    const double now = platform::Time::time();
    switch (busy_->kind) {
        case Busy::Kind::Wait:
            // The slack absorbs rounding in summed frame times: a wait until 0.3 also ends at
            // 0.2999999999, not a frame later.
            if (now + 1e-9 >= busy_->until) {
                busy_.reset();
                return false;
            }
            return true;
        case Busy::Kind::WaitShown:
            // Tested before the deadline, so a screen that appears on the very last frame still
            // counts.
            if (IsShownScreen(scene_, busy_->screen)) {
                busy_.reset();
                return false;
            }
            if (now >= busy_->until) {
                // The message is built from busy_ before Fail clears it.
                Fail(Escaped(busy_->screen) + " was not shown within the time given");
            }
            return true;
        default:
            return true;  // input still to hand to coming frames
    }
}

// Input commands only fill busy_ here; the next BeforeFrame sends their first step. Positions are
// worked out once, now, so an element that moves afterwards is not followed.
bool ScriptRunner::Begin(const Script::Line& line) {
    const double now = platform::Time::time();
    return std::visit(
        Overloaded{
            [&](const Script::Wait& wait) {
                // Even a wait of 0 seconds returns true and so lets one more frame run.
                busy_ = Busy{.kind = Busy::Kind::Wait, .until = now + wait.seconds};
                return true;
            },
            [&](const Script::WaitShown& wait) {
                busy_ = Busy{.kind = Busy::Kind::WaitShown,
                             .until = now + wait.timeoutSeconds,
                             .screen = wait.screen};
                // Checked at once: if the screen is already shown, the next line starts in this
                // same frame.
                return StillBusy();
            },
            [&](const Script::TapElement& tap) {
                const auto centre = ElementCentre(scene_, tap.element);
                if (!centre) {
                    Fail("no shown screen has an element named " + Escaped(tap.element));
                    return true;
                }
                busy_ = Busy{.kind = Busy::Kind::Press, .from = *centre};
                return true;
            },
            [&](const Script::TapPoint& tap) {
                // Points in a script count from the top-left corner and are flipped here.
                // ElementCentre already counts from the bottom, so its results are used as they
                // are.
                busy_ = Busy{.kind = Busy::Kind::Press, .from = FromTopLeft(tap.point)};
                return true;
            },
            [&](const Script::Drag& drag) {
                busy_ = Busy{.kind = Busy::Kind::Drag,
                             .from = FromTopLeft(drag.from),
                             .to = FromTopLeft(drag.to),
                             .seconds = drag.seconds};
                return true;
            },
            [&](const Script::DragElements& drag) {
                const auto from = ElementCentre(scene_, drag.from);
                const auto to = ElementCentre(scene_, drag.to);
                if (!from || !to) {
                    // When both elements are missing, the message names the one the drag starts
                    // from.
                    Fail("no shown screen has an element named " +
                         Escaped(from ? drag.to : drag.from));
                    return true;
                }
                busy_ = Busy{
                    .kind = Busy::Kind::Drag, .from = *from, .to = *to, .seconds = drag.seconds};
                return true;
            },
            [&](const Script::Back&) {
                busy_ = Busy{.kind = Busy::Kind::Back};
                return true;
            },
            [&](const Script::Key& key) {
                busy_ = Busy{.kind = Busy::Kind::Key, .screen = key.name};
                return true;
            },
            [&](const Script::ControllerButton& button) {
                busy_ = Busy{.kind = Busy::Kind::Button, .screen = button.name};
                return true;
            },
            [&](const Script::Focus& focus) {
                busy_ = Busy{.kind = Busy::Kind::Focus, .focused = focus.gained};
                return true;
            },
            [&](const Script::ShowScreen& show) {
                platform::GameObject* screen = platform::FindScreen(scene_, show.screen);
                if (!screen) {
                    Fail("there is no screen named " + Escaped(show.screen));
                } else {
                    screen->SetActive(show.shown);
                }
                // False even after a failure: AfterFrame's loop tests failure_ before it takes
                // another line. The two output commands below rely on this as well.
                return false;
            },
            [&](const Script::Screenshot& shot) {
                if (!outputs_.screenshot(shot.path)) {
                    Fail("cannot write the screenshot " + Escaped(shot.path));
                }
                return false;
            },
            [&](const Script::State& state) {
                if (!outputs_.state(state.path)) {
                    Fail("cannot write the state file " + Escaped(state.path));
                }
                return false;
            },
            [&](const Script::Quit&) {
                // Lines after this one are never begun, since AfterFrame's loop stops on quit_.
                quit_ = true;
                return false;
            },
        },
        line.command);
}

// Dropping busy_ also drops input that was still to be sent.
void ScriptRunner::Fail(const std::string& why) {
    failure_ = "script line " + std::to_string(busyLine_) + ": " + why;
    busy_.reset();
}

// On a screen 1920 high, y = 100 from the top becomes 1820 from the bottom.
platform::Vec2 ScriptRunner::FromTopLeft(platform::Vec2 point) const {
    return {point.x, static_cast<float>(platform::Screen::height()) - point.y};
}

}  // namespace app
