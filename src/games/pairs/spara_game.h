#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/messanger.h"
#include "forms/single_screen.h"
#include "games/pairs/spara_level.h"
#include "platform/input/input.h"
#include "platform/scene/routine.h"

namespace platform {
class Button;
class GameObject;
class GridLayout;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace trio {

class FocusRing;
class SparaCard;
class Timer;

// The memory game of pairs: the cards, the counters and the time bar. A level deals its cards
// face down in a grid centred across the screen, shows them all face up for a few seconds (the
// menu button waits meanwhile), turns them down and starts the bar. The player then turns up
// two cards at a time: a pair stays open, pulses, bursts into stars and scores; a wrong pair
// stays up for a second, during which no card answers, and costs an error and maybe points.
// Every pair found wins the level, with bonuses for time and errors left; no errors left or no
// time left loses it.
//
// A won level leaves its run's flag to GameWinCommands, which the level complete screen runs
// when the player goes on; a level lost by errors or by time leaves ending the run to
// GameOverCommands, so a second chance replays the lost level.
class SparaGame : public SingleScreen<SparaGame> {
  public:
    static constexpr std::string_view formKey = "sparaGame";
    static constexpr std::string_view className = "Forms.SparaGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "spara";
    // The wait after a wrong pair before it is turned back, and after a win before its result.
    static constexpr double HidingSeconds = 1;
    static constexpr double WinSeconds = 1;

    // Continues the stored run, or begins one at level 1 with 1000 points, and starts the level.
    void StartGame();
    // Puts the score back to the level's start (a new run when the last one ended) and clears
    // the board; the caller starts the level again with StartGame.
    void RestartGame();
    // Stores the won level's score, goes on to the next level and starts it.
    void NextLevel();
    // Leaves during a level: the run stays in progress from the level's start; the board goes.
    void CloseGame();
    // Leaves after a won level: stores the next level and the score, and hides the screen.
    void SaveResults();
    void OnClickToPauseMenu();
    // Back from the pause menu: the bar runs on.
    void Resume();
    // The keys, with the game in front: the arrows (and Tab) move over the cards, and the press
    // key turns the focused one as a click would, under the same rules.
    void OnKeys(std::span<const platform::Input::Key> keys, FocusRing& ring);

    std::function<void()> GameWinCommands;
    std::function<void()> GameOverCommands;

    std::int32_t level() const { return level_; }
    std::int32_t score() const { return score_; }
    // The errors still allowed in this level; 0 before the first level.
    std::int32_t errors() const { return board_ ? board_->errors : 0; }
    // The cards of the level, in deal order.
    const std::vector<SparaCard*>& cards() const { return smiles_; }
    Timer& timer() const { return *timer_; }
    // True while the level is paused, won or lost.
    bool paused() const { return pause_; }

  protected:
    void Wake() override;
    void Start() override;
    void Frame() override;
    void OnHidden() override;

  private:
    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&);

    // A new level of `level_`, from its settings to the running bar.
    void StartLevel();
    void ShowCounters();
    void DestroyCards();
    void CreateItems();
    // All cards face up, nothing answering, for the board's face-up time; then all face down.
    platform::Routine ShowThenHideSmiles(double seconds);
    void ShowSmiles();
    void HideSmiles();
    void StartBar();

    void OnClickSmile(std::int32_t card);
    void OnMatch(SparaCard& first, SparaCard& second);
    void OnMismatch(SparaCard& first, SparaCard& second);
    // The wrong pair stays up for a second, with no card answering, then turns down.
    platform::Routine HidePair(SparaCard& first, SparaCard& second);
    void FinishHidingPair();
    void SetCardsTakePointer(bool take);

    void Win();
    platform::Routine ShowWin();
    void Fail();
    void OnTimeUp();

    bool pause_ = false;
    std::int32_t level_ = 0;
    std::int32_t startedScore_ = 0;
    std::int32_t score_ = 0;
    std::int32_t startedSeconds_ = 0;
    std::optional<SparaLevel> board_;
    std::vector<SparaCard*> smiles_;
    // The card the keys turn, in deal order.
    std::size_t cursor_ = 0;
    // The wrong pair waiting to be turned back.
    SparaCard* hidingFirst_ = nullptr;
    SparaCard* hidingSecond_ = nullptr;

    platform::GameObject* gameContainer_ = nullptr;
    platform::GridLayout* grid_ = nullptr;
    platform::Text* textScore_ = nullptr;
    platform::Text* textLevel_ = nullptr;
    platform::Text* textLimitErrors_ = nullptr;
    platform::Button* btnToMenu_ = nullptr;
    platform::RectTransform* rectTime_ = nullptr;
    platform::Image* imgTime_ = nullptr;
    Timer* timer_ = nullptr;
};

}  // namespace trio
