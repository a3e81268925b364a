#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/messanger.h"
#include "forms/single_screen.h"
#include "platform/scene/routine.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace trio {

class Timer;

// The survival game: rows of emoji slide to and fro across a playfield of eleven slots, and each
// tap stops the moving row on the one below it, cutting what overhangs; a row that kept an emoji
// in the top slot wins the level, a row left empty or a countdown run out loses it.
//
// Geometry: rows and thorns are children of the playfield "gameContainer", anchored at its
// top-left corner, so their anchored positions are measured from that corner, x to the right
// and y up (every slot lies below it). A cell is a square of the playfield's height over 11. A
// row's x is its left edge and its y the centre line of its slot; its emoji are its children
// from left to right, centred in their cells. The rows bounce against the screen's edges in
// pixels, so the form spans the screen's whole width from its left edge.
//
// The rules live in three files beside this one: surviv_game_rows.cpp (the level's objects, the
// rows and how they move), surviv_game_tap.cpp (the tap and its cut) and
// surviv_game_outcome.cpp (the countdown, the win, the failure and what they lead to).
class SurvivGame : public SingleScreen<SurvivGame> {
  public:
    static constexpr std::string_view formKey = "survivGame";
    static constexpr std::string_view className = "Forms.SurvivGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "surviv";

    // Opens the stored level (or a new run at level 1) once the screen is shown.
    void StartGame();
    // Plays the level again from the score it began with; the caller opens the game afterwards.
    void RestartGame();
    // Leaves during a level: it is played again from its start on the next visit.
    void CloseGame();
    // Goes on to the next level after a win, with the win's consequences already run.
    void NextLevel();
    // Leaves after a win: stores the next level and the score and hides the screen.
    void SaveResults();

    // The pause button, and the back key.
    void OnClickToPauseMenu();
    // Back from the pause menu: the row and the bar move on, and the rows walk again.
    void Resume();
    // A tap on the playfield, or Space or Enter.
    void OnTapAction();
    // A thorn ate the first emoji of the moving row, which turns back to the right with
    // `emojiLeft` emoji; a row with none left loses the level.
    void OnThornBite(std::int32_t emojiLeft);
    // The newest row is lost: by a tap that kept nothing, or by a thorn.
    void Fail();
    // Until the next level or the next showing of the screen, every fragment of a shattered emoji
    // goes at once: something covers the screen, or replaces it.
    void LetFragmentsGo() { needDestroyFragments_ = true; }

    // What the level shows, for the state file and the tests.
    const std::vector<platform::GameObject*>& rows() const { return rows_; }
    const std::vector<std::int32_t>& numbersRowThorns() const { return numbersRowThorns_; }
    float elementSize() const { return elementSize_; }
    float randSpeed() const { return randSpeed_; }
    std::int32_t level() const { return level_; }
    std::int32_t score() const { return score_; }
    std::int32_t errors() const { return errors_; }
    std::int32_t startedSmiles() const { return startedSmiles_; }
    std::int32_t startedSeconds() const { return startedSeconds_; }
    // Emoji that the next row gets; every emoji lost takes one off.
    std::int32_t remainingSmiles() const { return remainingSmiles_; }
    // Where the moving row goes: -1 to the left, 1 to the right.
    std::int32_t randDirection() const { return randDirection_; }
    // Nothing moves and the back key is not read, until the level starts or resumes.
    bool paused() const { return pause_; }
    // The last tap stopped the top row with emoji left.
    bool won() const { return win_; }
    bool needDestroyFragments() const { return needDestroyFragments_; }
    // Fragments of shattered emoji shown anywhere in the scene.
    std::int32_t LiveFragments() const;
    // The countdown bar on "/Timer".
    Timer& timer() const { return *timer_; }

    // What the last win and the last failure by a tap or a thorn lead to, run by the outcome
    // screens and the pause menu when the player decides.
    std::function<void()> GameWinCommands;
    std::function<void()> GameOverCommands;

  protected:
    void Wake() override;
    void Start() override;
    void OnShown() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&);

    // --- surviv_game_rows.cpp
    // The continuation of StartGame.
    void StartLevel();
    // Speed, counters and flags of a level that begins.
    void SetStartValues();
    void DestroyLevelObjects();
    void PlaceThorns();
    void AddRow();
    void AddEmoji(platform::GameObject& row, std::int32_t kind, std::int32_t index);
    void MoveRow(platform::GameObject& row);
    void AlignRow(platform::GameObject& row, const platform::GameObject& below);
    // A slot's centre line, measured from the playfield's top.
    float SlotY(std::int32_t slot) const;

    // --- surviv_game_tap.cpp
    // Cuts `cells` emoji off the end of the tapped row that overhangs the row below.
    void CutRow(platform::GameObject& row, std::int32_t cells, bool cutLeft);

    // --- surviv_game_outcome.cpp
    void StartTimer();
    void TimeOut();
    // Hands the lost level over, leaving the end of the run to GameOverCommands.
    void LoseLevel();
    void Win();
    platform::Routine BurstRoutine();
    platform::Routine WinRoutine();
    // The consequences of a win, run when the player goes on.
    void WinCommands();
    // The continuation of NextLevel.
    void StartNextLevel();
    void StopWalking();

    // Steers the rows and sweeps the fragments for the tests and benchmarks.
    friend struct SurvivGameProbe;

    float elementSize_ = 0;
    platform::RectTransform* rectContainer_ = nullptr;
    std::int32_t startedSmiles_ = 0;
    std::vector<platform::GameObject*> rows_;
    std::int32_t indexRowForMovement_ = 0;
    float randSpeed_ = 0;
    bool needRowAlignment_ = false;
    std::int32_t level_ = 1;
    std::int32_t score_ = 0;
    std::int32_t startedScore_ = 0;
    std::int32_t errors_ = 0;
    std::int32_t winSeries_ = 0;
    platform::Text* textScore_ = nullptr;
    platform::Text* textLevel_ = nullptr;
    std::int32_t startedSeconds_ = 0;
    platform::RectTransform* rectTime_ = nullptr;
    platform::Image* imgTime_ = nullptr;
    std::int32_t remainingSmiles_ = 0;
    std::int32_t randDirection_ = 1;
    bool needDestroyFragments_ = false;
    // Set from an accepted tap until the next row comes in.
    bool needLockTap_ = false;
    bool pause_ = true;
    bool win_ = false;
    Timer* timer_ = nullptr;
    bool alignRight_ = false;
    bool alignLeft_ = false;
    std::vector<std::int32_t> numbersRowThorns_;
    platform::GameObject* smileDestruction_ = nullptr;
    platform::Button* btnToMenu_ = nullptr;
};

}  // namespace trio
