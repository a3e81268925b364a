#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/emoji.h"
#include "core/messanger.h"
#include "forms/single_screen.h"
#include "games/sudoku/drop_host.h"
#include "games/sudoku/sudoku.h"
#include "games/sudoku/sudoku_listener.h"
#include "platform/input/input.h"
#include "platform/scene/routine.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Transform;
}  // namespace platform

namespace trio {

class DropZone;
class FocusRing;
class Timer;

// The emoji sudoku: sixteen cells, a tray of four emoji, the counters and the time bar. Each level
// is a new board whose given emoji are placed without a sound; a drop that fills a row, a column
// or (when neither) a 2 x 2 region pulses its cells with bursts of stars. A win pauses the bar,
// adds the time bonus and then the bonus for few errors, pulses every cell and, after 1.5 s in
// which the menu button and the back key rest, shows the level complete screen; running out of
// attempts or of time shows the level failed screen. What a won or lost level stores waits in
// GameWinCommands and GameOverCommands for the outcome screen's choice.
class SudokuGame : public SingleScreen<SudokuGame>, public DropHost, public SudokuListener {
  public:
    static constexpr std::string_view formKey = "sudokuGame";
    static constexpr std::string_view className = "Forms.SudokuGame";
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = trio::Sudoku::GameName;
    // The pulse of a filled line's cells, and the stars each cell throws.
    static constexpr float PulseScale = 1.25f;
    static constexpr float PulseSeconds = 1;
    static constexpr int MinStars = 5;
    static constexpr int MaxStars = 9;
    // From the win to the level complete screen.
    static constexpr double WinSeconds = 1.5;

    // Starts a level: frees the cells, builds a new board, places its given emoji and starts the
    // bar.
    void PlaySudoku();
    void NextLevel() { PlaySudoku(); }
    // Leaves the level as it stands, kept as a game in progress.
    void SaveAndCloseGame();
    // Runs the bar again after the pause menu.
    void PlayTimer();
    void StopTimer();
    void OnClickToPauseMenu();
    // The keys, with the sudoku in front: the arrows (and Tab) move the cell cursor, and 1 to 4
    // drop that emoji of the tray on the cursor's cell, judged exactly as a drag there would be.
    void OnKeys(std::span<const platform::Input::Key> keys, FocusRing& ring);
    // The cell the keys drop on; the top-left one when a level begins.
    Position cursor() const { return cursor_; }

    // The board of the level in play; none before the first level.
    const std::optional<trio::Sudoku>& sudoku() const { return sudoku_; }
    Timer& timer() const { return *timer_; }

    // Close a lost run or credit a won level; set at every game over and win, run by the outcome
    // and pause screens.
    std::function<void()> GameOverCommands;
    std::function<void()> GameWinCommands;

    // What the board tells the screen.
    void SetAttemptsValue(int attempts) override;
    void SetScoreValue(int score) override;
    void SetLevelValue(int level) override;
    void GameOver() override;
    void GameWin() override;
    int GetEmojiSudokuValue(Emoji emoji) const override;

    // What the emoji and the cells ask.
    const std::vector<Emoji>& EmojiSudokuValue() const override { return emojiSudokuValue_; }
    bool IsSolvablePosition(const Smile& smile, Position position) override;
    void SetMatrixValue(Position position, int value) override;
    bool SmilesOnPositions() const override;
    int Attempts() const override;
    bool TweenIfFilledRow(int row) override;
    bool TweenIfFilledCol(int col) override;
    bool TweenIfFilledRect(int row, int col) override;

  protected:
    void Wake() override;
    void Start() override;
    void Frame() override;

  private:
    void OnUpdateAnchors(const MessageArg&);
    void OnSwitchLanguage(const MessageArg&);

    void ResetField();
    void TakeSudokuPositions();
    void StartTimer();
    // The cell object of a board position.
    platform::GameObject& Cell(Position position) const;
    // The pulse and the stars of one cell.
    void Pulse(Position position);
    // Pulses the given cells if an emoji stands on each.
    bool PulseIfFilled(const std::array<Position, 4>& cells);
    platform::Routine ShowWin();

    // The tray emoji of `value` dropped on the cursor's cell.
    void DropAtCursor(int value);

    std::optional<trio::Sudoku> sudoku_;
    Position cursor_{0, 0};
    std::vector<Emoji> emojiSudokuValue_;
    // The cells by board position, once laid out.
    std::array<std::array<DropZone*, trio::Sudoku::Size>, trio::Sudoku::Size> dropZones_{};
    Timer* timer_ = nullptr;
    platform::Image* imgTime_ = nullptr;
    platform::RectTransform* rectTime_ = nullptr;
    platform::Button* btnToMenu_ = nullptr;
};

}  // namespace trio
