#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/trigger_listener.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

namespace trio {

// A thorn at the left edge of one slot of the survival playfield. A row that runs into it while
// moving left loses its leftmost emoji, which shatters, and bounces back to the right; a row
// moving right passes it unharmed, and a row of one emoji that hits it loses the level. Its
// trigger is a box of half a cell on the playfield's side of the thorn, so an emoji touches it
// just before its row would bounce off the screen's edge.
class SurvivThornCollider : public platform::Behaviour, public platform::TriggerListener {
  public:
    // Called once as the game places the thorn: `rows` is the game's list of rows, bottom first,
    // and `numberRow` the slot (2 to 11) the thorn stands in.
    void Init(float elementSize, const std::vector<platform::GameObject*>& rows,
              std::int32_t numberRow);

    // The hit: the row of this thorn's slot, if it has come in, loses its leftmost emoji.
    void DestroySmile();

    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    const std::vector<platform::GameObject*>* rows_ = nullptr;
    std::int32_t numberRow_ = 0;
    float elementSize_ = 0;
};

}  // namespace trio
