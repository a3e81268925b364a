#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/script.h"

namespace platform {
class Scene;
}

namespace app {

// Plays a script against the running game: before each frame it hands the frame the input the
// current line calls for; after each frame (once it is drawn) it moves on through the lines.
class ScriptRunner {
  public:
    struct Outputs {
        std::function<bool(const std::string& path)> screenshot;
        std::function<bool(const std::string& path)> state;
    };

    ScriptRunner(Script script, platform::Scene& scene, Outputs outputs);

    void BeforeFrame();
    void AfterFrame();

    bool finished() const { return next_ >= script_.lines.size() && !busy_; }
    bool quitRequested() const { return quit_; }
    // Why a line could not be carried out; the run then ends.
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    // What the current line still has to do across frames.
    struct Busy {
        enum class Kind { Wait, WaitShown, Press, Release, Drag, Back, Key, Button, Focus };
        Kind kind;
        double until = 0;
        // The screen waited for, or the key or button pressed.
        std::string screen{};
        platform::Vec2 from{};
        platform::Vec2 to{};
        double start = 0;
        double seconds = 0;
        bool pressed = false;
        bool focused = false;
    };

    // Starts the line; false when it finished at once.
    bool Begin(const Script::Line& line);
    bool StillBusy();
    void Fail(const std::string& why);
    platform::Vec2 FromTopLeft(platform::Vec2 point) const;

    Script script_;
    platform::Scene& scene_;
    Outputs outputs_;
    std::size_t next_ = 0;
    std::optional<Busy> busy_;
    int busyLine_ = 0;
    bool quit_ = false;
    std::optional<std::string> failure_;
};

}  // namespace app
