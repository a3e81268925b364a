#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace trio {

struct GameRecord;

// The tutorial slides of a game, shown over the selection on the player's first visit, or of
// every game in turn when the menu starts the slide show.
class GameDescription : public SingleScreen<GameDescription> {
  public:
    static constexpr std::string_view formKey = "gameDescription";
    static constexpr std::string_view className = "Forms.GameDescription";

    static void Register();

    // The game whose description to show: its slides from the first, the slide show over.
    void SetGameName(std::string_view game);
    // The game that opens after the last slide.
    void SetGame(const GameRecord& game) { Game = &game; }
    // The slides of every game in turn, from the first game.
    void StartSlideShow();
    // The slides of one game over whatever is shown, closing after its last (an advert's call
    // to action).
    void ShowPromoted(std::string_view game);

  protected:
    void Wake() override;
    void OnShown() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnClickStartGame();
    std::vector<int> SlidesOf(std::string_view game) const;
    void UpdateDescription();
    void TryShowNextSlide();
    void ShowSlide(int number);
    void ShowLabel(std::string_view label);
    void StartChosenGame();

    const GameRecord* Game = nullptr;
    std::string GameName;
    int currSlide = 0;
    std::vector<int> slides;
    // The games of the slide show, in the registry's order.
    std::vector<std::string> keys;
    int currKey = 0;
    bool slideShow = false;
    platform::Image* imgTutorial = nullptr;
    platform::Text* txtGameDescription = nullptr;
    platform::Text* txtStartGame = nullptr;
};

}  // namespace trio
