#pragma once

#include <functional>
#include <vector>

#include "platform/scene/vector.h"

namespace platform {

class Button;
class GameObject;
class Scene;

// Told about a drag that began with a press on its object's collider.
class PointerDragListener {
  public:
    virtual ~PointerDragListener() = default;
    // Every frame while the pointer is held, with where it is.
    virtual void OnPointerDrag(Vec2 screenPoint) = 0;
    virtual void OnPointerRelease(Vec2 screenPoint) = 0;
    // The drag was broken off without a release: the window lost focus.
    virtual void OnPointerCancel() = 0;
};

// Carries the frame's pointer input to the scene: highlights and presses buttons, clicks one when
// the press and the release both land on it, and reports drags to the objects whose colliders
// were under the press. Only the topmost screen under the pointer, and what is drawn over it,
// takes it (see HitTest).
class PointerDispatch {
  public:
    // The objects whose colliders contain a point, for drags.
    using DragTargets = std::function<std::vector<GameObject*>(Vec2 screenPoint)>;

    PointerDispatch(Scene& scene, DragTargets dragTargets);

    // Runs in the frame's input stage.
    void Dispatch();

  private:
    void Press(Vec2 point);
    void Release(Vec2 point);
    void Cancel();
    void Hover(Vec2 point);
    Button* ButtonAt(Vec2 point) const;
    // Runs `report` on every drag listener of the pressed objects still in the scene.
    void ForEachDragListener(const std::function<void(PointerDragListener&)>& report);

    Scene& scene_;
    DragTargets dragTargets_;
    Button* hovered_ = nullptr;
    Button* pressed_ = nullptr;
    Button* selected_ = nullptr;
    std::vector<GameObject*> dragged_;
};

}  // namespace platform
