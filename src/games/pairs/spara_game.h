#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The memory game of pairs: the cards, the counters and the time bar.
class SparaGame : public SingleScreen<SparaGame> {
  public:
    static constexpr std::string_view formKey = "sparaGame";
    static constexpr std::string_view className = "Forms.SparaGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "spara";

    static void Register();

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
};

}  // namespace trio
