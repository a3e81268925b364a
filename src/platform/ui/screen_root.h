#pragma once

#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Scene;

// Marks the behaviour that carries a whole screen, so that tools (scripted runs, the state
// file) can tell screens from their elements.
class ScreenRoot {
  public:
    virtual ~ScreenRoot() = default;
};

// The shown objects that carry a screen, topmost first.
std::vector<GameObject*> ShownScreens(const Scene& scene);
// The object named `name` that carries a screen, shown or hidden; null when there is none.
GameObject* FindScreen(const Scene& scene, std::string_view name);

}  // namespace platform
