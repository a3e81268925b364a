#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/behaviour.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace trio {

class ScaleTween;

// One card of the pairs board, on its item: the item is the board's cell and pulses; its child
// "card" is the image and the button stretched over it; the card's child is the animated emoji
// it hides, named after its kind number. Face down, the card's back fills the whole cell (the
// drawing keeps its own margins); face up, its face lies a little inside, where the back's card
// was drawn, and the emoji sits on it. Two cards match when their emoji have the same name.
class SparaCard : public platform::Behaviour {
  public:
    enum class State { Down, Up, Matched };

    // The item "card<index>" at the end of `container`'s children, face down with its emoji of
    // `kind` hidden, at `emojiScale` of the emoji's size; a click on it runs `onClick`. The board
    // is drawn at `boardScale` screen pixels per reference unit, which the face's margins, its
    // rim and the emoji follow.
    static SparaCard& Create(platform::GameObject& container, std::int32_t index, std::int32_t kind,
                             float emojiScale, float boardScale, std::function<void()> onClick);

    // Shows the face, with a button that takes no clicks and shows no state.
    void TurnUp();
    // Shows the back and hides the emoji.
    void TurnDown();
    void ShowEmoji(bool shown);
    // A found pair: face up for the rest of the level, drawn untinted.
    void SetMatched();
    // A wrong pair: the face blushes until the card turns down.
    void ShowMismatch();
    // Whether the card takes the pointer at all, whatever its button's state; off, its look does
    // not change.
    void SetTakesPointer(bool takes);
    // Whether a click on the card would reach its button: it takes the pointer and its button
    // answers.
    bool Answers() const;
    // A pulse of the item and a burst of `stars` stars from its centre.
    void Celebrate(std::int32_t stars);

    State state() const { return state_; }
    // The kind number under the card.
    std::int32_t kind() const { return kind_; }
    platform::Button& button() const { return *button_; }
    platform::GameObject& emoji() const { return *emoji_; }

  private:
    platform::Image* image_ = nullptr;
    platform::RectTransform* rect_ = nullptr;
    platform::Button* button_ = nullptr;
    platform::GameObject* emoji_ = nullptr;
    ScaleTween* tween_ = nullptr;
    std::int32_t kind_ = 0;
    float boardScale_ = 1;
    State state_ = State::Down;
};

}  // namespace trio
