#pragma once

#include <cstdint>
#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace platform {
class Text;
}

namespace trio {

// The result of a won level, with the ways on: the next level, save and leave, play again.
class LevelComplete : public SingleScreen<LevelComplete> {
  public:
    static constexpr std::string_view formKey = "levelComplete";
    static constexpr std::string_view className = "Forms.LevelComplete";

    static void Register();

    // Called by a game once it has celebrated a win: fills in the level, the score with its word,
    // the errors and the word for the ninth of the time the level took (1 to 9, see Timer), then
    // shows the screen.
    void FormShow(std::int32_t level, std::int32_t score, std::int32_t errors,
                  std::int32_t spentTimePiece);

    // The next level, crediting the won one.
    void OnClickNext();
    // Leaves for the lobby keeping the game in progress at the won level, without its credit.
    void OnClickSaveAndExit();
    // The won level again, from the stored progress.
    void OnClickRestart();

  protected:
    void Wake() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }

    // The values beside the captions: "Score", "Level", "Errors" and "Time".
    platform::Text* scoreText = nullptr;
    platform::Text* levelText = nullptr;
    platform::Text* errorsText = nullptr;
    platform::Text* timeText = nullptr;
    // Music is silenced while an interstitial plays and turned on again after it, if it was on.
    bool IsInterstitialDone = true;
    bool musicActive = false;
};

}  // namespace trio
