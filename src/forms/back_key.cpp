/*
 * Answers from this frame's input and from the state at its start, so a screen opened or closed
 * during the frame does not change WasShown.
 */
#include "forms/back_key.h"

#include "forms/form.h"
#include "forms/front_screen.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"

namespace trio {

bool BackKey::ReleasedOn(const Form& screen) {
    return platform::Input::backReleasedThisFrame() && InFront(screen);
}

bool BackKey::WasShown(const Form& screen) {
    return screen.gameObject().activeSelfAtFrameStart();
}

}  // namespace trio
