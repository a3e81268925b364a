#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace platform {
class Scene;
class Text;
}  // namespace platform

namespace trio {

// A short message over whatever screen is shown (a berry plate across the middle with one line
// of text), which leaves by itself after kSeconds; a new message replaces the one on show and starts
// the time again. Taps go through it to the screen below.
class Notice : public platform::Behaviour {
  public:
    static constexpr const char* kName = "Notice";
    static constexpr float kSeconds = 2.5f;

    static void Show(platform::Scene& scene, const std::string& text);
    // The message on show, empty when there is none.
    static std::string Shown(const platform::Scene& scene);

  protected:
    void Frame() override;

  private:
    platform::Text* text_ = nullptr;
    float left_ = 0;
};

}  // namespace trio
