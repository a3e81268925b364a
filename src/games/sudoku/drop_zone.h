#pragma once

#include "games/sudoku/position.h"
#include "platform/scene/behaviour.h"

namespace trio {

class DropHost;
class Smile;

// A cell of the sudoku grid: knows its place and the emoji standing on it (its child), and shows
// the refusal marker for a moment when a drop on it is refused. When it first runs it takes a box
// collider of its rectangle's size, centred on the rectangle, for drops to find it. Hidden, it
// takes any picture off its object, so that a marker still up is gone when the screen shows
// again.
class DropZone : public platform::Behaviour {
  public:
    static constexpr double kMarkerSeconds = 1.5;
    // The marker is this sprite of this container.
    static constexpr const char* kMarkerContainer = "elems";
    static constexpr int kMarkerSprite = 9;

    DropZone() = default;
    explicit DropZone(Position position) : position_(position) {}

    Position position() const { return position_; }
    void SetPosition(Position position) { position_ = position; }
    // The emoji standing on the cell; null once it has left the cell or is being destroyed, which
    // frees the cell.
    Smile* smile() const;
    // An emoji that lands on the cell takes any refusal marker still up with it.
    void SetSmile(Smile* smile);
    bool IsEmpty() const { return smile() == nullptr; }

    // The refusal of a drop, started on the refused emoji: the refusal sound while attempts are
    // left (on the last one the level is over and its outcome has a sound of its own), and the
    // marker for kMarkerSeconds unless one from an earlier refusal is still up.
    platform::Routine NoMove(const DropHost& host);

  protected:
    void Start() override;
    void OnHidden() override;

  private:
    void RemoveMarker();

    Position position_;
    Smile* smile_ = nullptr;
};

}  // namespace trio
