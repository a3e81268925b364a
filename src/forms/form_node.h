#pragma once

#include <memory>
#include <vector>

namespace platform {
class GameObject;
}

namespace trio {

// A node of the tree that the layout pass builds over a screen's objects: the objects that it
// keeps and anchors, without the containers that it removes.
struct FormNode {
    FormNode* Parent = nullptr;
    platform::GameObject* Node = nullptr;
    std::vector<std::unique_ptr<FormNode>> Children;
};

}  // namespace trio
