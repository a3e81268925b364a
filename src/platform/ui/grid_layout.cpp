/*
 * Turns a list of shown children into grid cells: it collects them, measures the block they fill,
 * aligns that block in the padded area and writes each child's anchors, size and position.
 * Distances are worked out downwards from the upper-left corner and negated at the end, because
 * the rectangle's y axis points up.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"

namespace platform {

void GridLayout::SetConstraintCount(int count) {
    constraintCount_ = std::max(count, 1);
}

void GridLayout::Apply() {
    const RectTransform* own = gameObject().rectTransform();
    if (!own) {
        return;
    }
    std::vector<RectTransform*> placed;
    for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
        GameObject& child = gameObject().Child(i);
        if (child.activeSelf() && child.rectTransform()) {
            placed.push_back(child.rectTransform());
        }
    }
    if (placed.empty()) {
        return;
    }

    const std::size_t columns = std::min(static_cast<std::size_t>(constraintCount_), placed.size());
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3
    // = 3 rows.
    const std::size_t rows = (placed.size() + columns - 1) / columns;
    const Vec2 pitch = cellSize_ + spacing_;
    // Each pitch includes a gap, so the one after the last column or row is taken off again.
    const Vec2 block{static_cast<float>(columns) * pitch.x - spacing_.x,
                     static_cast<float>(rows) * pitch.y - spacing_.y};
    const Vec2 area =
        own->size() - Vec2{padding_.left + padding_.right, padding_.top + padding_.bottom};
    const Vec2 point = AlignmentPoint(childAlignment_);
    // The block's upper-left corner, as distances right of the left edge and down from the top.
    const Vec2 start{padding_.left + (area.x - block.x) * point.x,
                     padding_.top + (area.y - block.y) * (1 - point.y)};

    for (std::size_t i = 0; i < placed.size(); ++i) {
        RectTransform& cell = *placed[i];
        const Vec2 fromCorner{start.x + static_cast<float>(i % columns) * pitch.x,
                              start.y + static_cast<float>(i / columns) * pitch.y};
        const Vec2 pivot = cell.pivot();
        cell.SetAnchorMin({0, 1});
        cell.SetAnchorMax({0, 1});
        cell.SetSizeDelta(cellSize_);
        // The anchored position is where the pivot goes, not the corner: a 100 by 100 cell at the
        // corner with a centred pivot lands at (50, -50).
        cell.SetAnchoredPosition(
            {fromCorner.x + pivot.x * cellSize_.x, -fromCorner.y - (1 - pivot.y) * cellSize_.y});
    }
}

}  // namespace platform
