#pragma once

#include "core/messanger.h"
#include "core/subscriber.h"
#include "platform/scene/decoration_clock.h"

namespace platform {
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace trio {

// The splash that covers the screen while the game comes up behind it: a turning logo and a
// loading caption. It starts loading in its first frame and leaves once at least two seconds
// have passed and every screen has been laid out, showing the keys balance as it goes.
class SplashScreen : public Subscriber {
  public:
    // Degrees per second, clockwise.
    static constexpr float speed = 200.0f;

    SplashScreen(platform::GameObject& xmlRenderer, platform::Canvas& background)
        : XMLRenderer(&xmlRenderer), BG(&background) {}

    bool loaded() const { return gameLoaded; }

  protected:
    void Wake() override;
    void Start() override;
    void Frame() override;

  private:
    void OnGameLoadingDone(const MessageArg& arg);
    platform::Routine Loading();

    platform::RectTransform* smile = nullptr;
    // The logo turns as a decoration does.
    platform::DecorationClock turnClock;
    bool gameLoaded = false;
    platform::Text* loadingText = nullptr;
    platform::GameObject* XMLRenderer;
    platform::Canvas* BG;
};

}  // namespace trio
