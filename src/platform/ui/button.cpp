/*
 * Turns the pointer's flags into one visible state with its colour fade, and runs the click
 * listeners. The setters store flags, state() ranks them, and ShowState() tints the target graphic
 * with the result, so a change of a flag shows only once ShowState() has run.
 */
#include "platform/ui/button.h"

#include "platform/scene/exception_barrier.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"

namespace platform {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Dropping the press here keeps a button that is enabled again from coming back as Pressed;
    // hover and selection are kept and show again.
    if (!interactable) {
        pressed_ = false;
    }
    ShowState(false);
}

// The first match wins, so a button both hovered and selected is Highlighted, and shows as
// Selected once the pointer leaves.
Button::State Button::state() const {
    if (!interactable_) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    if (hovered_) {
        return State::Highlighted;
    }
    return selected_ ? State::Selected : State::Normal;
}

void Button::SetHovered(bool hovered) {
    hovered_ = hovered;
    ShowState(false);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed && interactable_;
    ShowState(false);
}

void Button::SetSelected(bool selected) {
    selected_ = selected;
    ShowState(false);
}

void Button::Click() {
    if (!interactable_ || !shown()) {
        return;
    }
    // A listener may add or remove listeners; this click runs the ones there were.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        RunGuarded(&gameObject(), this, "click listener", listener);
    }
}

void Button::OnShown() {
    ShowState(true);
}

void Button::OnHidden() {
    // No release or leave has to arrive for a hidden button, so both flags are cleared here; the
    // selection survives hiding.
    hovered_ = false;
    pressed_ = false;
    ShowState(true);
}

void Button::ShowState(bool instant) {
    if (transition != Transition::ColorTint) {
        return;
    }
    Graphic* target = targetGraphic ? targetGraphic : gameObject().GetBehaviour<Graphic>();
    if (!target) {
        return;
    }
    Color tint = colors.normal;
    switch (state()) {
        case State::Normal:
            break;
        case State::Highlighted:
            tint = colors.highlighted;
            break;
        case State::Pressed:
            tint = colors.pressed;
            break;
        case State::Selected:
            tint = colors.selected;
            break;
        case State::Disabled:
            tint = colors.disabled;
            break;
    }
    target->FadeTint(tint * colors.colorMultiplier, instant ? 0 : colors.fadeDuration);
}

}  // namespace platform
