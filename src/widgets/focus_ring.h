#pragma once

#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace trio {

// The golden ring around the element that the keys or a controller have in focus: a button of
// the screen in front, a sudoku cell, a pairs card. It lies over every screen on a canvas of its
// own, follows its element wherever it moves or pulses, and is drawn only while the keys are in
// use (see SetShown) and its element is shown. It takes no pointer.
class FocusRing : public platform::Behaviour {
  public:
    static constexpr const char* kSpriteContainer = "ui";
    static constexpr int kSprite = 13;
    // How far the ring stands out of its element, as a part of the screen's shorter side.
    static constexpr float kMargin = 0.008f;

    // Builds the scene's ring, hidden, at "/FocusRing".
    static FocusRing& Build(platform::Scene& scene);
    // The scene's ring; null when it was not built.
    static FocusRing* Of(const platform::Scene& scene);

    // The element to surround; null for none.
    void Surround(const platform::GameObject* element) { element_ = element; }
    // The element surrounded, while it is still in the scene and shown; null otherwise.
    const platform::GameObject* element() const;

    // On after a key press, off at the next use of the pointer.
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }

  protected:
    void Wake() override;
    void LateFrame() override;

  private:
    const platform::GameObject* element_ = nullptr;
    platform::GameObject* picture_ = nullptr;
    bool shown_ = false;
};

}  // namespace trio
