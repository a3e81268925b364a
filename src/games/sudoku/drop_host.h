#pragma once

#include <vector>

#include "core/emoji.h"
#include "games/sudoku/position.h"

namespace trio {

class Smile;

// What the tray emoji and the cells ask of the level in play. The sudoku screen answers, from its
// board and its cells, and hands itself to every emoji it makes.
class DropHost {
  public:
    virtual ~DropHost() = default;

    // The kinds of the four sudoku values: index = value.
    virtual const std::vector<Emoji>& EmojiSudokuValue() const = 0;
    // Judges a drop of that emoji on a free cell; counts the attempt and moves the score, but
    // does not write the cell.
    virtual bool IsSolvablePosition(const Smile& smile, Position position) = 0;
    // Writes an accepted value into the board, which may complete the level.
    virtual void SetMatrixValue(Position position, int value) = 0;
    // False while the given emoji of a new level are being placed: no sound, no line animation.
    virtual bool SmilesOnPositions() const = 0;
    // The attempts left in the level.
    virtual int Attempts() const = 0;
    // Each pulses the line or region if all its cells are taken, and says whether it did.
    virtual bool TweenIfFilledRow(int row) = 0;
    virtual bool TweenIfFilledCol(int col) = 0;
    virtual bool TweenIfFilledRect(int row, int col) = 0;
};

}  // namespace trio
