#pragma once

#include <string>
#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace trio {

struct GameRecord;

// A lost level and its second chances: a save paid with keys, a free save after a video, a
// restart, or another game.
class LevelFailed : public SingleScreen<LevelFailed> {
  public:
    static constexpr std::string_view formKey = "levelFailed";
    static constexpr std::string_view className = "Forms.LevelFailed";

    static void Register();

    // Called by a game whose level is lost (`game` is its GameName): shows the price of the next
    // save with keys and offers the free save while the game may still have one, then shows the
    // screen.
    void ShowForm(std::string_view game);

    // The game key of the last ShowForm.
    const std::string& OpenedGame() const { return openedGame; }

    // The level again for the price in keys, if the balance covers it.
    void OnClickSaveMe();
    // The level again after a rewarded video has been watched to its end.
    void OnClickFreeSaveMe();
    // The run from its start, after the lost level's consequences.
    void OnClickRestart();
    // The choice of game, after the lost level's consequences.
    void OnClickToSelectGame();

  protected:
    void Wake() override;
    void Start() override;
    void OnShown() override;
    void Frame() override;

  private:
    // Every button of the screen inert while a video plays, or working again.
    void SetButtonsFixed(bool fixed);
    void OnRewardedVideoClosed();
    // A second chance, bought with keys or a video: the lost level again from the score it
    // began with, the run going on.
    void ReplayLostLevel(const GameRecord& game);
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }

    platform::Button* FreeSaveMe = nullptr;
    platform::Text* savePrice = nullptr;
    std::string openedGame;
    // The shown game may still grant a free save; read again at every showing.
    bool canWatchVideo = true;
    // A rewarded video started from this screen has not been closed yet.
    bool viewRewardVideo = false;
};

}  // namespace trio
