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

  protected:
    void Wake() override;
    void Start() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }

    // The values beside the captions: "Score", "Level", "Errors" and "Time".
    platform::Text* scoreText = nullptr;
    platform::Text* levelText = nullptr;
    platform::Text* errorsText = nullptr;
    platform::Text* timeText = nullptr;
};

}  // namespace trio
