/*
 * Turns the frame's pointer events, in the order they came, into hover, press, selection, click
 * and drag calls. A press fixes which button and which objects the pointer holds, and they stay
 * held until a release or a cancel, wherever the pointer goes meanwhile. Remembered buttons and
 * dragged objects are raw pointers that outlive a frame, so they are checked against the scene
 * before use in a later one.
 */
#include "platform/ui/pointer_dispatch.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/exception_barrier.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/screen_root.h"

namespace platform {
PointerDispatch::PointerDispatch(Scene& scene, DragTargets dragTargets)
    : scene_(scene), dragTargets_(std::move(dragTargets)) {}

void PointerDispatch::Dispatch() {
    // Buttons remembered from an earlier frame may have been destroyed since.
    for (Button** remembered : {&hovered_, &pressed_, &selected_}) {
        if (*remembered && !scene_.Contains(*remembered)) {
            *remembered = nullptr;
        }
    }
    for (const Input::PointerEvent& event : Input::pointerEvents()) {
        switch (event.kind) {
            case Input::PointerEvent::Kind::Down:
                Press(event.position);
                break;
            case Input::PointerEvent::Kind::Move:
                Hover(event.position);
                break;
            case Input::PointerEvent::Kind::Up:
                Release(event.position);
                break;
            case Input::PointerEvent::Kind::Cancel:
                Cancel();
                break;
        }
    }
    // Drags are reported once a frame, after the events and with the current position, however
    // many moves the frame held. A press still held at the end of its own frame is reported in
    // that frame already.
    if (Input::pointerHeld() && !dragged_.empty()) {
        const Vec2 point = Input::pointerPosition();
        ForEachDragListener([&](PointerDragListener& listener) { listener.OnPointerDrag(point); });
    }
}

Button* PointerDispatch::ButtonAt(Vec2 point) const {
    Graphic* hit = HitTest(scene_, point);
    return hit ? ButtonOf(*hit) : nullptr;
}

void PointerDispatch::Press(Vec2 point) {
    Button* button = ButtonAt(point);
    // Pressing anywhere but on the selected button clears the selection, even on empty space or on
    // a button that is not interactable.
    if (selected_ && selected_ != button) {
        selected_->SetSelected(false);
        selected_ = nullptr;
    }
    pressed_ = button && button->interactable() ? button : nullptr;
    if (pressed_) {
        pressed_->SetPressed(true);
    }
    dragged_ = dragTargets_ ? dragTargets_(point) : std::vector<GameObject*>{};
    // As for buttons, only what the topmost screen there holds is dragged.
    const GameObject* cover = ScreenAt(scene_, point);
    // Where a screen covers the point, only its own objects stay in the list; where none does,
    // only objects of no screen stay.
    std::erase_if(dragged_, [cover](const GameObject* object) {
        const GameObject* screen = ScreenOf(*object);
        return cover ? screen != cover : screen != nullptr;
    });
}

void PointerDispatch::Release(Vec2 point) {
    if (!dragged_.empty()) {
        ForEachDragListener(
            [&](PointerDragListener& listener) { listener.OnPointerRelease(point); });
        dragged_.clear();
    }
    // The press ends here whatever follows: a release elsewhere only undoes the pressed state,
    // without a click or a selection.
    Button* pressed = std::exchange(pressed_, nullptr);
    if (!pressed) {
        return;
    }
    pressed->SetPressed(false);
    // Interactability is asked again because it may have changed since the press. Click comes
    // last, so the button is not touched after its listeners have run.
    if (ButtonAt(point) == pressed && pressed->interactable()) {
        selected_ = pressed;
        pressed->SetSelected(true);
        pressed->Click();
    }
}

// Ends the press and the drag without a click; hover and selection stay as they were.
void PointerDispatch::Cancel() {
    if (!dragged_.empty()) {
        ForEachDragListener([](PointerDragListener& listener) { listener.OnPointerCancel(); });
        dragged_.clear();
    }
    if (Button* pressed = std::exchange(pressed_, nullptr)) {
        pressed->SetPressed(false);
    }
}

void PointerDispatch::Hover(Vec2 point) {
    Button* button = ButtonAt(point);
    // Moving within one button reports nothing; only a change of button does, and the old one is
    // left before the new one is entered.
    if (button == hovered_) {
        return;
    }
    if (hovered_) {
        hovered_->SetHovered(false);
    }
    hovered_ = button;
    if (hovered_) {
        hovered_->SetHovered(true);
    }
}

void PointerDispatch::ForEachDragListener(const std::function<void(PointerDragListener&)>& report) {
    std::erase_if(dragged_, [&](GameObject* object) { return !scene_.Contains(object); });
    // The loop runs over a copy, so a listener's reaction cannot disturb the iteration by changing
    // dragged_.
    for (GameObject* object : std::vector<GameObject*>(dragged_)) {
        for (std::size_t i = 0; i < object->BehaviourCount(); ++i) {
            Behaviour& behaviour = object->BehaviourAt(i);
            auto* listener = dynamic_cast<PointerDragListener*>(&behaviour);
            if (listener && behaviour.shown()) {
                RunGuarded(object, &behaviour, "pointer drag", [&] { report(*listener); });
            }
        }
    }
}

}  // namespace platform
