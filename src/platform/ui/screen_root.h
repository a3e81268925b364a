#pragma once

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

}  // namespace platform
