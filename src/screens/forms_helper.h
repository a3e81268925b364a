#pragma once

namespace trio {

class Form;

// Moving between the screens: each operation shows its target and does what belongs to arriving
// there (a sound, starting a game, showing or hiding the banner advert). No operation hides the
// screen that calls it: a screen that leaves hides itself once the operation is done. A target
// that was not built throws std::logic_error (see Built) before anything changes, so the player
// stays on the screen they are on.
class FormsHelper {
  public:
    FormsHelper() = delete;

    // The screen that OnBack returns to.
    static inline Form* PreviousForm = nullptr;

    static void ToSparaGame();
    static void ToSurvivGame();
    // Shows the sudoku with the level it last held; a caller that wants a new level plays one.
    static void ToSudokuGame();
    static void ToSelectGame();
    static void ToResults();
    static void ToMenu();
    static void ToPauseMenu();
    static void ToHome();
    static void ToGameDescription();
    // The studio's other games, in the system's browser.
    static void ToMoreGames();
    static void OnBack();
    // Back from the pause menu to the screen in PreviousForm.
    static void ClosePause();
    // Closes the game whose screen is shown (the first of survival, pairs and sudoku), if any.
    static void CloseGame();
    static void CloseAll() {}

    static void BannerOn();
    static void BannerOff();
};

}  // namespace trio
