#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/vector.h"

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
// The screen that `object` belongs to: the nearest object at or above it that carries one; null
// for an object of no screen.
const GameObject* ScreenOf(const GameObject& object);
// The topmost shown screen whose rectangle holds a point of the screen: the one that takes a
// press there, blank parts and all; null when no screen lies there.
const GameObject* ScreenAt(const Scene& scene, Vec2 screenPoint);

}  // namespace platform
