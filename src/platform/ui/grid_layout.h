#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"
#include "platform/scene/alignment.h"

namespace platform {

// Space kept free inside a rectangle's edges.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Lays the shown children of a rectangular object out in cells of one size, a fixed number of
// columns wide, filling row by row from the upper-left cell. Hidden children, and children
// without a rectangle, are skipped and keep no cell. The block of used cells (as many columns as
// there are children, up to the column count) is aligned inside the padded rectangle.
//
// A placed child is anchored at its parent's upper-left corner (both anchors (0, 1)) and sized to
// the cell; its pivot is kept, so whatever it is the child's rectangle is exactly its cell.
class GridLayout : public Behaviour {
  public:
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { cellSize_ = size; }
    // Gaps between columns (x) and between rows (y).
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    Padding padding() const { return padding_; }
    void SetPadding(Padding padding) { padding_ = padding; }
    // The number of columns; the rows follow from the number of children.
    int constraintCount() const { return constraintCount_; }
    // Counts below one are taken as one.
    void SetConstraintCount(int count);
    Alignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment) { childAlignment_ = alignment; }

    // Places the children now. It also runs every LateFrame, so children added or shown during a
    // frame are in their cells before the frame is drawn.
    void Apply();

  protected:
    void LateFrame() override { Apply(); }

  private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_;
    Padding padding_;
    int constraintCount_ = 1;
    Alignment childAlignment_ = Alignment::UpperLeft;
};

}  // namespace platform
