/*
 * Collects the player's input for one frame. BeginFrame empties the lists and the one-frame flags,
 * while the held pointer, its position and a quit request carry over until something changes them
 * or Reset clears all.
 */
#include "platform/input/input.h"

namespace platform {

void Input::BeginFrame() {
    events_.clear();
    keys_.clear();
    backReleased_ = false;
    tapKeyReleased_ = false;
    focusLost_ = false;
    focusGained_ = false;
}

void Input::PointerDown(Vec2 position) {
    // A second Down is dropped, so each press ends in one Up or Cancel before another begins.
    if (held_) {
        return;
    }
    held_ = true;
    position_ = position;
    events_.push_back({PointerEvent::Kind::Down, position});
}

void Input::PointerMove(Vec2 position) {
    position_ = position;
    events_.push_back({PointerEvent::Kind::Move, position});
}

void Input::PointerUp(Vec2 position) {
    // Also drops the late release of a press that losing focus has already cancelled.
    if (!held_) {
        return;
    }
    held_ = false;
    position_ = position;
    events_.push_back({PointerEvent::Kind::Up, position});
}

void Input::FocusChanged(bool focused) {
    (focused ? focusGained_ : focusLost_) = true;
    // The release may never come to a window without focus.
    if (!focused && held_) {
        held_ = false;
        events_.push_back({PointerEvent::Kind::Cancel, position_});
    }
}

void Input::Reset() {
    BeginFrame();
    held_ = false;
    quitRequested_ = false;
    position_ = {};
}

}  // namespace platform
