#pragma once

#include <optional>
#include <string>

#include "platform/scene/vector.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace app {

// The shown descendant of `root` named `name`, depth first; null when there is none.
const platform::GameObject* FindShown(const platform::GameObject& root, const std::string& name);

// The element named `name` as a player would find it: on the topmost shown screen that has one,
// or, before there are screens, anywhere among the shown objects of the scene.
const platform::GameObject* FindShownElement(const platform::Scene& scene, const std::string& name);

// Where a press lands on `element`, in screen pixels from the bottom-left corner: the centre of
// its rectangle, or its position when it has none.
platform::Vec2 CentreOf(const platform::GameObject& element);

// The centre of FindShownElement; none when no such element is shown.
std::optional<platform::Vec2> ElementCentre(const platform::Scene& scene, const std::string& name);

}  // namespace app
