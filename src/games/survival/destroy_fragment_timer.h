#pragma once

#include <string_view>

#include "platform/scene/behaviour.h"

namespace trio {

// The life of one fragment of a shattered emoji: it destroys its object once the time has run
// out, or at once when the survival game asks for it (another screen took the survival
// screen's place) or when the game selection is on the screen.
class DestroyFragmentTimer : public platform::Behaviour {
  public:
    static constexpr float kLifeSeconds = 3;
    // The game selection's screen object, looked up in the scene since the games are built
    // below the screens.
    static constexpr std::string_view kSelectGamePath = "/Canvas/Forms.SelectGame";

    bool needDestroy = true;
    // Read by the divider, which keeps the landing sound quiet for as long.
    float timeBeforeDestroy = kLifeSeconds;

  protected:
    void Frame() override;

  private:
    bool SelectGameShown() const;
};

}  // namespace trio
