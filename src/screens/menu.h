#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The settings menu of the lobby: music and effects, the language, the tutorial slide show,
// sharing, the way back and home.
class Menu : public SingleScreen<Menu> {
  public:
    static constexpr std::string_view formKey = "menu";
    static constexpr std::string_view className = "Forms.Menu";

    static void Register();

  protected:
    void Wake() override;
    void OnShown() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&);
    void OnBack();
    void OnClickToHome();
    void OnClickTutorial();
    void OnClickMusic();
    void OnClickEffects();
    void OnClickShare();
    // English and Russian, in turn.
    void OnClickLanguage();
};

}  // namespace trio
