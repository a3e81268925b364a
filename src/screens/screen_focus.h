#pragma once

#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/behaviour.h"

namespace platform {
class Button;
class Scene;
}  // namespace platform

namespace trio {

class FocusRing;
class Form;

// The keys and a controller on every screen. Only the screen in front takes them (see
// InFront). On a game's screen they go to the game's record, which moves its own focus over its
// board; on any other screen the arrows and Tab move the focus between the screen's buttons in
// reading order, round at the ends, and the press key presses the focused one. Each screen
// that comes in front starts from its main action. The ring shows from the first key press,
// which only shows it when it was hidden, to the next press of the pointer. A frame without keys
// and without the ring on show has nothing to move, and does nothing.
class ScreenFocus : public platform::Behaviour {
  public:
    explicit ScreenFocus(FocusRing& ring) : ring_(ring) {}

    // Builds the scene's ring and the focus that moves it.
    static void Build(platform::Scene& scene);
    // The scene's focus; null when it was not built.
    static ScreenFocus* Of(const platform::Scene& scene);

    // Brings the focus up to the screens now in front, as a frame with no keys would while the
    // ring is on show: for those who read it between frames.
    void Refresh() { Step({}); }

    // The buttons of `screen` that can take the focus, shown and answering, in reading order:
    // row by row from the top, each row from the left.
    static std::vector<platform::Button*> FocusOrder(const Form& screen);
    // The name of the button a screen's focus starts on; empty for the first in reading order.
    static std::string_view MainAction(const Form& screen);

  protected:
    void Frame() override;

  private:
    // The screen that takes this frame's keys; null when none does.
    Form* Front() const;
    void Step(std::vector<platform::Input::Key> keys);
    void MoveOverButtons(const Form& screen, const std::vector<platform::Input::Key>& keys);

    FocusRing& ring_;
    const Form* front_ = nullptr;
    // Compared with the screen's buttons, never followed.
    const platform::Button* focused_ = nullptr;
};

}  // namespace trio
