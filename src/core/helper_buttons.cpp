/*
 * Gives overlay buttons their tint colours and switches buttons out of and back into play by
 * changing transition and interactability together.
 */
#include "core/helper.h"
#include "platform/ui/button.h"

namespace trio {

platform::ColorBlock Helper::GetCustomButtonColor() {
    using platform::Color;
    platform::ColorBlock colors;
    colors.normal = Color::FromBytes(0, 0, 0, 0);
    colors.highlighted = Color::FromBytes(111, 111, 111, 18);
    colors.pressed = Color::FromBytes(255, 255, 255, 50);
    colors.selected = Color::FromBytes(0, 0, 0, 0);
    colors.disabled = Color::FromBytes(55, 55, 55, 32);
    colors.colorMultiplier = 1;
    colors.fadeDuration = 0.09f;
    return colors;
}

void Helper::FixButton(platform::Button& button) {
    button.transition = platform::Button::Transition::None;
    button.SetInteractable(false);
}

// ColorTint is set whatever transition the button had before FixButton, so one that used another
// kind does not get it back.
void Helper::UnfixButton(platform::Button& button) {
    button.transition = platform::Button::Transition::ColorTint;
    button.SetInteractable(true);
}

}  // namespace trio
