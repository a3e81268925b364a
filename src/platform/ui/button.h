#pragma once

#include <functional>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/behaviour.h"

namespace platform {

class Graphic;

// The colours a button tints its target graphic with in each state.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// A clickable element: a click is a press and a release on the same interactable button. Its
// listeners run in the order they were added.
class Button : public Behaviour {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the graphic on the button's own object when not set.
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    State state() const;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // What the pointer does to the button, told by the pointer dispatch.
    void SetHovered(bool hovered);
    void SetPressed(bool pressed);
    void SetSelected(bool selected);
    // Runs the listeners; an exception in one is logged and the next still runs.
    void Click();

  protected:
    void OnShown() override;
    void OnHidden() override;

  private:
    void ShowState(bool instant);

    std::vector<std::function<void()>> listeners_;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace platform
