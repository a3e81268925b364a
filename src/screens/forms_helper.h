#pragma once

namespace trio {

class Form;

// Moving between the screens: each operation shows its target and does what belongs to arriving
// there (a sound; the banner advert once there is one). No operation hides the screen that calls
// it: a screen that leaves hides itself once the operation is done. A target that was not built
// throws std::logic_error (see Built) before anything changes, so the player stays on the screen
// they are on.
class FormsHelper {
  public:
    FormsHelper() = delete;

    // The screen that OnBack returns to.
    static inline Form* PreviousForm = nullptr;

    static void ToSparaGame();
    static void ToSurvivGame();
    static void ToSudokuGame();
    static void ToSelectGame();
    static void ToResults();
    static void ToMenu();
    static void ToHome();
    static void ToGameDescription();
    static void ToPauseMenu();
    static void OnBack();
};

}  // namespace trio
