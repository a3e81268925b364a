#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The survival game: the playfield of sliding rows over the divider, the counters and the time bar.
class SurvivGame : public SingleScreen<SurvivGame> {
  public:
    static constexpr std::string_view formKey = "survivGame";
    static constexpr std::string_view className = "Forms.SurvivGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "surviv";

    static void Register();

    // Set while another screen replaces this one: every fragment of a shattered emoji goes at once.
    bool needDestroyFragments = false;

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
};

}  // namespace trio
