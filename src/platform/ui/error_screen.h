#pragma once

#include <string>

namespace platform {

class GameObject;
class Scene;

// A plain screen that tells the player why the game cannot go on. The platform draws it alone,
// with nothing of the game's own pictures, so that it shows whatever of them is broken: an opaque
// background over every sorting layer, and on it a title and the details, wrapped to the
// screen's width. It takes every tap. A run in which one is shown has failed.
class ErrorScreen {
  public:
    // The name of its root object.
    static constexpr const char* kName = "ErrorScreen";

    ErrorScreen() = delete;

    // Shows the screen as a root object of `scene`; shown again, it shows the new texts.
    static GameObject& Show(Scene& scene, const std::string& title, const std::string& details);
    static bool IsShown(const Scene& scene);
};

}  // namespace platform
