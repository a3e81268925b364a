#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/emoji.h"
#include "core/level_config.h"

namespace platform {
class ArmatureComponent;
class Button;
struct ColorBlock;
class GameObject;
class Scene;
}  // namespace platform

namespace trio {

// The game's static services: the configuration (helper_config.cpp), the player's language
// (helper_language.cpp), the emoji catalogue (helper_emoji.cpp), the saved progress
// (helper_progress.cpp, helper_game_progress.cpp), the runs of levels and their scoring
// (helper_game.cpp) and the interstitial adverts after won levels (helper_interstitial.cpp).
// The progress is read from and written to ProgressStore at every call; nothing is kept here.
// Games are named "sudoku", "spara" and "surviv".
class Helper {
  public:
    Helper() = delete;

    // --- Configuration, "Configs/config", read once at start-up.

    // Loads the resource and builds the level tables. A missing resource throws
    // platform::ResourceError, text that is not a JSON object platform::DataError naming the
    // place. A section or value missing or unreadable is replaced by the one the game shipped
    // with (shipped_config.h), with a warning naming the place, as is a level left out of a
    // table; values the game cannot play with are logged and replaced (config_limits.h).
    static void InitConfig();
    // The same from the text of the configuration.
    static void LoadConfig(std::string_view json);

    // The settings of a level; a level beyond the table plays as its last one. A level below 1
    // throws platform::DataError.
    static SudokuLevelConfig GetSudokuLevelConfig(int level);
    static SparaLevelConfig GetSparaLevelConfig(int level);
    static SurvivLevelConfig GetSurvivLevelConfig(int level);

    // A game's own values; before the configuration is loaded they throw platform::DataError.
    static int GetSurvivStartedSecondsFromConfig();
    static int GetSurvivMinSecondsFromConfig();
    static int GetSurvivStartedRowSpeedFromConfig();
    static int GetSparaStartedSecondsFromConfig();
    static int GetSudokuStartedSecondsFromConfig();
    // The game's page in the market, which sharing names, and the page of the studio's other
    // games; empty when not configured.
    static const std::string& GetMarketLink();
    static const std::string& GetMoreGamesLink();
    // The id of the game's leaderboard on the games-services platform ("leaderboards" of the
    // configuration; the game's name when it names none).
    static std::string GetLeaderboardId(std::string_view game);

    // --- Language.

    // The language the player chose in the settings; until they choose, "ru" when the system
    // language is Russian, Ukrainian or Belarusian and "en" for any other.
    static std::string GetLangCode();
    // Keeps the player's choice ("ru" or "en"), reads its string table and tells every screen.
    static void SwitchLanguage(std::string_view code);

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
    // Loads every kind's animation and builds it once, hidden, in `scene`, so that a damaged one
    // is found at start-up rather than by a game halfway through building a level. The faults
    // found, each naming its file; none when every animation can be shown.
    static std::vector<std::string> CheckEmojiAnimations(platform::Scene& scene);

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

    // --- Interstitial adverts.

    // An interstitial is on screen. Not stored.
    static inline bool IsWatchingInterstitial = false;
    // Counts one won level, in any game. From the third win since the last interstitial on, the
    // first win at which one is loaded shows it and starts the count again.
    static void InterstitialHelper();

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

        // --- A run of levels, for the games that keep it through these operations (pairs and
        // survival). The caller's level, score and startedScore (the score the level began
        // with) are passed in by reference; `action`, which rebuilds or clears the caller's
        // level, is called last, once. A run is in progress while the stored win flag is set.

        // Continues the stored run, or begins one at level 1 with the game's starting score
        // (pairs 1000, survival 0; another game keeps its stored score). Writes nothing.
        static void StartGame(std::string_view game, int& level, int& score, int& startedScore,
                              const std::function<void()>& action);
        // Plays the level again from `startedScore`. When the run has ended, the stored run
        // begins anew: level 1 and the starting score (and for survival the first level's time).
        static void RestartGame(std::string_view game, int& score, int startedScore,
                                const std::function<void()>& action);
        // Leaves during a level: the run stays in progress and the level is played again from
        // `startedScore` on the next visit.
        static void CloseGame(std::string_view game, int startedScore,
                              const std::function<void()>& action);
        // Goes on after winning `levelIn` with `score`: both are stored and the best values
        // raised, with `levelIn` + 1 as the best level. Callers pass their own level as both.
        static void NextLevel(std::string_view game, int& startedScore, int& levelOut, int levelIn,
                              int score, const std::function<void()>& action);
        // Leaves after winning `level` with `score`: stores the next level and the score, keeps
        // the run in progress, raises the best values with the level won, and hides the game's
        // screen `form`.
        static void SaveResults(std::string_view game, int score, int level,
                                platform::GameObject& form);
        // Ends the sudoku's run after a lost level: level 1 (for the sudoku score 0), no run in
        // progress, no rewarded videos watched.
        static void SetGameOver(std::string_view game);

        // --- Scoring.

        // `score` plus `points` (which may be negative), worked out in 64 bits and kept to what
        // a stored score can hold; a sum beyond it is logged and held at the nearest end.
        static int AddToScore(int score, std::int64_t points);

        // From 50 % of `score` for a level won in the first ninth of its time (`spentTimePiece`
        // 1) down by 5 % a ninth, to nothing in the ninth ninth and after.
        static int GetBonusScoreByTime(int spentTimePiece, int score);
        // Up to half of `score` for a level with few errors, by the share of its attempts lost
        // (0 to 1); a level without errors earns nothing.
        static int GetBonusScoreWithoutDrafts(int score, float draftPercent);
        // The word for the ninth of its time a level was won in: the text of "Perfect" (1 to 5),
        // "Good" (6 and 7) or "NotBad" of the form "levelComplete"; nothing when the table
        // lacks it.
        static std::optional<std::string> GetWordResultByTime(int spentTimePiece);
    };
};

}  // namespace trio
