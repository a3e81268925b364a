#pragma once

#include <string_view>

namespace trio {

class Form;
struct GameRecord;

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

    // Shows the game's screen and opens it: the level the game's progress holds begins or goes
    // on (see GameRecord::open).
    static void ToGame(const GameRecord& game);
    static void ToSelectGame();
    static void ToResults();
    static void ToMenu();
    static void ToPauseMenu();
    static void ToHome();
    static void ToGameDescription();
    // Where an advert's call to action leads: the description of the game it promotes (its store
    // key). From a level in play or from the selection, the description opens over the selection
    // with its start button, the level left as a run in progress; elsewhere its slides show over
    // the screen and close after the last. An unknown game is logged and opens nothing.
    static void ToPromotedGame(std::string_view game);
    // The studio's other games, in the system's browser.
    static void ToMoreGames();
    static void OnBack();
    // Back from the pause menu to the screen in PreviousForm.
    static void ClosePause();
    // Closes the game whose screen is shown (the first in the registry's order), if any.
    static void CloseGame();
    static void CloseAll() {}

    static void BannerOn();
    static void BannerOff();
};

}  // namespace trio
