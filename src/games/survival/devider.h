#pragma once

#include "platform/physics/trigger_listener.h"
#include "platform/scene/behaviour.h"

namespace platform {
class BoxCollider2D;
}

namespace trio {

// Turns the survival screen's divider line into the floor that the pieces of broken emoji land
// on, and plays the landing sound. When it starts it makes a copy of its object beside it: the
// copy keeps the line's picture and takes a solid box, the floor; its own object gives up the
// picture, moves up 2 pixels and takes the same box as a trigger, so that a piece lying on the
// floor is inside it. The box spans the screen's width from the line's left edge, from 2 to 26
// pixels below the line's top. A piece entering the trigger plays the sound unless the pieces
// of an earlier landing still live: the sound is then quiet until the life of the last piece
// that entered has run out, so each burst sounds once.
class Devider : public platform::Behaviour, public platform::TriggerListener {
  public:
    // The landing sound is quiet while set.
    bool destroyEffect = false;
    // Seconds left of the quiet.
    float time = 0;

    void OnTriggerEnter2D(platform::Collider2D& other) override;

  protected:
    void Start() override;
    void OnShown() override;
    void Frame() override;

  private:
    // Fits both boxes to the line's rectangle as it is now, which the screen's layout may have
    // changed since the start.
    void FitBoxes();

    platform::BoxCollider2D* trigger_ = nullptr;
    platform::BoxCollider2D* floor_ = nullptr;
};

}  // namespace trio
