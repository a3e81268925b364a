#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The result of a won level, with the ways on: the next level, save and leave, play again.
class LevelComplete : public SingleScreen<LevelComplete> {
  public:
    static constexpr std::string_view formKey = "levelComplete";
    static constexpr std::string_view className = "Forms.LevelComplete";

    static void Register();

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
};

}  // namespace trio
