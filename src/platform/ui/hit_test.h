#pragma once

#include "platform/scene/vector.h"

namespace platform {

class Button;
class Graphic;
class Scene;

// The topmost shown graphic under a point of the screen that takes the pointer: a raycast
// target under a canvas with hit-testing on, of the topmost screen there (ScreenAt) or drawn
// over it; null when there is none. Nothing beneath that screen takes the pointer, whatever
// its blank parts leave uncovered.
Graphic* HitTest(const Scene& scene, Vec2 screenPoint);

// The button that a hit on `graphic` goes to: the first one on its object or above it. It may
// be non-interactable, in which case the hit goes nowhere.
Button* ButtonOf(const Graphic& graphic);

}  // namespace platform
