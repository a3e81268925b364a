#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace trio {

// What generating one screen leaves for the one-time layout pass, which finishes it for the real
// screen. Generation hands it over only once the whole screen is built, so a description that
// fails half way leaves nothing of itself to the pass.
struct FormBuild {
    // The screen's root, which carries its Form.
    platform::GameObject* form = nullptr;
    // Every object of the screen, the root first and then each element in description order.
    std::vector<platform::GameObject*> formTree;
    // The drawing layer of each element with a sorting order, with the screen's class name that
    // names its sorting layer.
    std::vector<std::pair<platform::Canvas*, std::string>> canvasLayers;
    // Each element to be pinned to a point of its parent, with the point's name ("LowerRight").
    std::vector<std::pair<std::string, platform::GameObject*>> aligments;
};

}  // namespace trio
