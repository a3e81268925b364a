#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"

namespace platform {
class Text;
}

namespace trio {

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
    void SetSurvivGame() {
        SetGame(SurvivGame::GameName, textSurvivLevel, textSurvivScore, "Surviv");
    }
    void SetSparaGame() { SetGame(SparaGame::GameName, textSparaLevel, textSparaScore, "Spara"); }
    void SetSudokuGame() {
        SetGame(SudokuGame::GameName, textSudokuLevel, textSudokuScore, "Sudoku");
    }
    // `element` is the game's part of its element names ("txtSurvivLevel").
    void SetGame(std::string_view game, platform::Text* levelText, platform::Text* scoreText,
                 std::string_view element);

    platform::Text* textSurvivLevel = nullptr;
    platform::Text* textSurvivScore = nullptr;
    platform::Text* textSparaLevel = nullptr;
    platform::Text* textSparaScore = nullptr;
    platform::Text* textSudokuLevel = nullptr;
    platform::Text* textSudokuScore = nullptr;
};

}  // namespace trio
