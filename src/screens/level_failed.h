#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// A lost level and its second chances: a save paid with keys, a free save after a video, a
// restart, or another game.
class LevelFailed : public SingleScreen<LevelFailed> {
  public:
    static constexpr std::string_view formKey = "levelFailed";
    static constexpr std::string_view className = "Forms.LevelFailed";

    static void Register();

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
};

}  // namespace trio
