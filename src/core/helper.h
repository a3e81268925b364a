#pragma once

#include <string>
#include <string_view>

#include "core/emoji.h"
#include "core/level_config.h"

namespace platform {
class ArmatureComponent;
class Button;
struct ColorBlock;
}  // namespace platform

namespace trio {

// The game's static services: the configuration (helper_config.cpp), the player's language
// (helper_language.cpp), the emoji catalogue (helper_emoji.cpp) and the saved progress
// (helper_progress.cpp, helper_game_progress.cpp).
// The progress is read from and written to ProgressStore at every call; nothing is kept here.
// Games are named "sudoku", "spara" and "surviv".
class Helper {
  public:
    Helper() = delete;

    // --- Configuration, "Configs/config", read once at start-up.

    // Loads the resource and builds the level tables. A missing resource throws
    // platform::ResourceError; text that is not JSON, a missing member or a value that is not an
    // integer throws platform::DataError naming the place. What was read before the fault stays.
    // Values the game cannot play with are logged and replaced (config_limits.h).
    static void InitConfig();
    // The same from the text of the configuration.
    static void LoadConfig(std::string_view json);

    // The settings of a level; a level beyond the table plays as its last one. A level below 1
    // or in a gap of the table throws platform::DataError.
    static SudokuLevelConfig GetSudokuLevelConfig(int level);
    static SparaLevelConfig GetSparaLevelConfig(int level);
    static SurvivLevelConfig GetSurvivLevelConfig(int level);

    // A game's own values, converted at each call; a missing one throws platform::DataError.
    static int GetSurvivStartedSecondsFromConfig();
    static int GetSurvivMinSecondsFromConfig();
    static int GetSurvivStartedRowSpeedFromConfig();
    static int GetSparaStartedSecondsFromConfig();
    static int GetSudokuStartedSecondsFromConfig();

    // --- Language.

    // "ru" when the system language is Russian, Ukrainian or Belarusian, "en" for any other.
    static std::string GetLangCode();

    // --- Emoji catalogue.

    // Every kind's animation and collider centre, in the order the entries were added.
    static const EmojiDictionary& EmojiDict();
    // A new, looping animated emoji on a new root object of the running scene, named "anim" and
    // its kind's name, `mult` times the base size; the caller parents and places it. A kind
    // outside 0 to 14 throws std::out_of_range naming the value; missing or broken animation
    // resources throw from the animation runtime's loading.
    static platform::ArmatureComponent& GetAnimatedEmoji(Emoji emoji, float mult);
    // The screen's height in pixels over the reference height of the form layout.
    static float EmojiScalingWithHeight();

    // --- Buttons of the screens.

    // The colours of buttons drawn as transparent overlays on a picture: clear until pressed.
    static platform::ColorBlock GetCustomButtonColor();
    // Takes the button out of play: no colour transition, not interactable.
    static void FixButton(platform::Button& button);
    // Puts it back: colour tint, interactable.
    static void UnfixButton(platform::Button& button);

    // --- Settings and keys of the player.

    static bool IsMusicActive();
    static void SetMusicActive(bool active);
    static bool IsEffectsActive();
    static void SetEffectsActive(bool active);

    // The track of the playlist (SoundClips::GameMusics) that plays now.
    static int GetIndexGameMusics();
    // Moves on to the next track, from the last back to the first.
    static void SetNextIndexGameMusics();

    static int GetBalance();
    static void SetBalance(int balance);
    // "x 5".
    static std::string GetBalanceText();

    static bool DescriptionShown(std::string_view game);
    static void SetDescriptionShown(std::string_view game, bool value);

    // --- Progress of each game.
    class Game {
      public:
        Game() = delete;

        // The level the next visit starts at, and the score carried into it.
        static int GetLevel(std::string_view game);
        static void SetLevel(std::string_view game, int level);
        static int GetScore(std::string_view game);
        static void SetScore(std::string_view game, int score);

        static int GetBestScore(std::string_view game);
        static int GetBestLevel(std::string_view game);
        // Raises the best score to `score` and, independently, the best level to `level`.
        static void SetBestScore(std::string_view game, int score, int level);

        // Whether the stored level and score continue a run: only a stored 1 reads true.
        static bool GetWin(std::string_view game);
        static void SetWin(std::string_view game, bool win);
        static int GetWinSeries(std::string_view game);
        static void SetWinSeries(std::string_view game, int series);

        // Saves of failed levels bought with keys in this run; each doubles the next price.
        static void AddNumberSaveLevelWithKeys(std::string_view game);
        static void ResetNumberSaveLevelWithKeys(std::string_view game);
        // 1 key for the first save of a run, then 2, 4, 8...
        static int GetPriceLevelSave(std::string_view game);

        // Rewarded videos watched in this run; two are allowed.
        static void AddViewRewardedVideo(std::string_view game);
        static void ResetViewRewardedVideo(std::string_view game);
        static bool CanWatchRewardedVideo(std::string_view game);

        // Emoji per row and seconds of the current survival level; the seconds default to the
        // configuration's survivConfig.startedSeconds.
        static int SurvivGetStartedSmiles();
        static void SurvivSetStartedSmiles(int startedSmiles);
        static int SurvivGetStartedSeconds();
        static void SurvivSetStartedSeconds(int seconds);
    };
};

}  // namespace trio
