#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace platform {
class Text;
}

namespace trio {

struct GameRecord;

// The best level and the best score of each game, read again from the progress every time the
// screen is shown.
class Results : public SingleScreen<Results> {
  public:
    static constexpr std::string_view formKey = "results";
    static constexpr std::string_view className = "Forms.Results";

    static void Register();

  protected:
    void Wake() override;
    void OnShown() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
    void OnReloadScore(const MessageArg&);
    void OnClickToHome();
    void OnClickSurviveRating() { OpenRating("surviv"); }
    void OnClickSparaRating() { OpenRating("spara"); }
    void OnClickSudokuRating() { OpenRating("sudoku"); }
    // Opens the game's leaderboard when the player is signed in; clicks in any case.
    static void OpenRating(std::string_view game);
    // The records of one game: its labels "txt<Name>Level" and "txt<Name>BestScore", where
    // <Name> is its screen's class without "Forms." and "Game" ("txtSurvivLevel").
    struct GameRecords {
        const GameRecord* game;
        std::string element;
        platform::Text* level;
        platform::Text* score;
    };
    void ShowRecords(const GameRecords& records);

    std::vector<GameRecords> games;
};

}  // namespace trio
