#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

struct GameRecord;

// The choice of game.
class SelectGame : public SingleScreen<SelectGame> {
  public:
    static constexpr std::string_view formKey = "selectGame";
    static constexpr std::string_view className = "Forms.SelectGame";

    static void Register();

  protected:
    void Wake() override;
    void OnShown() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
    void OnClickToMenu();
    void OnClickToMoreGames();
    // The chosen game, or its description over the selection while the player has not seen it.
    void OpenGame(const GameRecord& game);
};

}  // namespace trio
