#pragma once

#include "core/emoji.h"

namespace trio {

// Implemented by the screen that plays a sudoku board: the board shows its counters through it,
// ends the level through it and learns from it which board value an emoji stands for. The board
// reports from its construction on, so the screen must be ready before it builds one.
class SudokuListener {
  public:
    virtual void SetAttemptsValue(int attempts) = 0;
    virtual void SetScoreValue(int score) = 0;
    virtual void SetLevelValue(int level) = 0;
    // The last attempt was spent.
    virtual void GameOver() = 0;
    // Every cell holds its solution's value.
    virtual void GameWin() = 0;
    // The board value (0 to 3) of an emoji kind, -1 for a kind the board does not play with.
    virtual int GetEmojiSudokuValue(Emoji emoji) const = 0;

  protected:
    ~SudokuListener() = default;
};

}  // namespace trio
