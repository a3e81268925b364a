#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The menu over a paused game: back into the game (also the back key), the level again, home,
// music and effects, and sharing.
class PauseMenu : public SingleScreen<PauseMenu> {
  public:
    static constexpr std::string_view formKey = "pauseMenu";
    static constexpr std::string_view className = "Forms.PauseMenu";

    static void Register();

    // The game screen that closing the menu returns to.
    static inline Form* PreviousGame = nullptr;

    void OnClickClosePause();
    void OnClickRestart();
    void OnClickToHome();

  protected:
    void Wake() override;
    void OnShown() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&);
    void OnClickMusic();
    void OnClickEffects();
    void OnClickShare();
};

}  // namespace trio
