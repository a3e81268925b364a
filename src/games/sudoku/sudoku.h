#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/helper.h"
#include "core/level_config.h"
#include "games/sudoku/position.h"
#include "games/sudoku/sudoku_listener.h"

namespace trio {

class Smile;

// The two ways a shuffle step swaps lines of the grid.
enum class SwapType : std::int32_t { Row = 0, Col = 1 };

// One level of the emoji sudoku: a 4 x 4 grid in which each of the values 0 to 3 stands once in
// every row, column and 2 x 2 region. Built, it holds the level's solution and the field the
// player sees (-1 on a free cell), and has shown the level, the score and the attempts on its
// screen. Every drop is judged against the solution alone: a correct one earns the step, which
// then grows by half; a wrong one costs an attempt and, while the step is 100 or less, the step
// (never taking the score below 0), which then halves; after a run of correct drops a wrong one
// costs nothing and puts the step back to 100. The screen hears GameOver when the attempts run
// out and GameWin when the last free cell is written correctly.
//
// The level's settings are looked up for the stored sudoku level every time they are needed;
// fewer than 1 attempt or more than 8 excess cells are logged and played as the nearest
// playable value. Every random draw comes from platform::Random in a fixed order, so a seeded
// run builds the same board. Positions and cell numbers outside the grid throw
// std::out_of_range.
class Sudoku {
  public:
    // The key of the game's stored progress.
    static constexpr std::string_view GameName = "sudoku";
    static constexpr int Size = 4;
    using Grid = std::array<std::array<std::int32_t, Size>, Size>;
    // The settings of a level by its number.
    using LevelSettings = std::function<SudokuLevelConfig(int level)>;

    // The valid grid every level is shuffled from.
    static constexpr Grid BaseGrid = {{{0, 1, 2, 3}, {2, 3, 0, 1}, {3, 0, 1, 2}, {1, 2, 3, 0}}};
    static constexpr std::int32_t FreeCell = -1;
    // Swaps of the shuffle.
    static constexpr int ShuffleSwaps = 51;

    // Builds the level for the stored sudoku level and score, reporting to `screen` as it goes.
    explicit Sudoku(SudokuListener& screen, LevelSettings settings = &Helper::GetSudokuLevelConfig);

    // Judges a drop of `smile`, by the board value its kind stands for on the screen.
    bool IsSolvablePosition(const Smile& smile, Position pos);
    // Judges placing `value` at `pos` and keeps the score and attempts; the cell is not written.
    bool IsSolvablePosition(Position pos, int value);

    // Writes one cell, then completes the level if the field now equals the solution.
    void SetMatrixValue(Position pos, int value);
    void SetMatrixValue(int cellNumber, int value);
    bool IsFree(Position pos) const;
    // Cells are numbered row by row from 0 to 15.
    static Position GetPositionOf(int cellNumber);

    int GetFailedAttempsCount() const;
    // The share of the level's attempts spent, 0 to 1.
    float GetPercentDraft() const;

    void AddBonusScore(int bonusScore);
    // Both move InLevelScore by as much as they move the score.
    void SetScore(int score);
    void SetStartedScore(int score);
    // Shows the attempts left and ends the level when they reach 0.
    void SetAttempts(int attempts);

    const Grid& Matrix() const { return matrix_; }
    // The filled grid every drop is judged against.
    const Grid& Solution() const { return solution_; }
    int Level() const { return level_; }
    int Score() const { return score_; }
    int InLevelScore() const { return inLevelScore_; }
    int Attempts() const { return attempts_; }

    // Set by the screen once the given emoji stand on their cells; until then an accepted
    // placement is not celebrated.
    bool SmilesOnPositions = false;

  private:
    SudokuLevelConfig Settings() const;

    void ShuffleSudoku();
    void ReplaceRegions(SwapType type);
    void ReplaceLines(SwapType type, int first);
    void CreateRandomField();
    void DeleteRandomCells(int excess);

    void LuckyAttempt();
    void FailAttempt();
    void CheckSudokuState();

    SudokuListener& screen_;
    LevelSettings settings_;
    Grid matrix_ = BaseGrid;
    std::int32_t level_ = 0;
    std::int32_t score_ = 0;
    std::int32_t inLevelScore_ = 0;
    std::int32_t attempts_ = 0;
    std::int32_t errors_ = 0;
    std::int32_t bonusForStep_ = 0;
    // The solution.
    Grid solution_ = BaseGrid;
};

}  // namespace trio
