#pragma once

#include "games/sudoku/position.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/pointer_dispatch.h"

namespace platform {
class Transform;
}  // namespace platform

namespace trio {

class DropHost;
class DropZone;
class Smile;

// A tray emoji of the sudoku. Dragged, it follows the pointer a tenth of its slot's height above
// the finger, so that the finger does not hide it; released, it is offered to the free cell under
// it and either stays there or goes back to the centre of its slot. One drop is judged at most
// once: the first free cell among the colliders under the emoji, in the order the physics query
// gives them (the one drawn on top first), takes it or refuses it, and no other cell is tried,
// so a drop on the edge two free cells share counts one attempt at most and never moves an
// emoji that has been taken. A drag broken off (the window lost focus) puts it back in its
// slot. An emoji on a cell stays there: dragging it does nothing and a release snaps it back to
// the cell's centre. Whenever one leaves its slot for a cell, a new emoji of the same kind takes
// its place, so the tray always offers all four kinds.
class Draggable : public platform::Behaviour, public platform::PointerDragListener {
  public:
    // The mark of an emoji that stands on no cell.
    static constexpr Position defPos{-1, -1};

    Draggable(int sudokuValue, DropHost& host) : sudokuValue(sudokuValue), host_(host) {}

    // A new animated emoji of the kind of `sudokuValue`, at the centre of its slot
    // `defaultParent`, dragged onto the cells of `host`.
    static Draggable& AddNewEmoji(platform::Transform& defaultParent, int sudokuValue,
                                  DropHost& host);

    // Places the emoji on the cell `dropZone`, whose DropZone is `dz`, writes its value into the
    // board and refills the slot; while the level is in play it also plays the acceptance sound
    // and asks for the pulses of the lines it fills. The screen uses it for the given emoji of a
    // new level too.
    void SetToDropZone(platform::Transform& dropZone, DropZone& dz);
    // A drop from the keys: the emoji taken from the tray and let go over the cell `dz`, with
    // the same sounds and judging as a drag released there. A filled cell refuses it as a drag
    // would: the emoji goes back to its slot and nothing is counted.
    void DropOnCell(DropZone& dz);
    // Puts the emoji back at the centre of its current parent: its slot, or its cell.
    void ToDefaultPosition();

    // The cell it stands on, defPos while in the tray.
    Position position() const { return position_; }

    // 0 to 3: the index of its kind in the screen's list of values.
    int sudokuValue;

  protected:
    void Wake() override;

    void OnPointerDrag(platform::Vec2 screenPoint) override;
    void OnPointerRelease(platform::Vec2 screenPoint) override;
    void OnPointerCancel() override { ToDefaultPosition(); }

  private:
    // Offers the emoji to `dz`, a free cell under it.
    void DropOn(DropZone& dz);
    // The kind's correction, from the centre of the parent.
    void Correct();

    DropHost& host_;
    // The tray slot it was made in.
    platform::Transform* defaultParent_ = nullptr;
    // The drag sound was asked for in this drag.
    bool effectPlayed_ = false;
    Smile* smile_ = nullptr;
    Position position_ = defPos;
};

}  // namespace trio
