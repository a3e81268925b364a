#pragma once

namespace platform {

class Collider2D;

// Implemented by a behaviour that wants to hear when a trigger collider on its object starts to
// overlap another collider, or another object's trigger starts to overlap a collider on its
// object. Either of the two needs a moving (dynamic or kinematic) rigid body. Each overlap is
// told once to both objects, the trigger's first; another comes only after the two have been
// apart. Told after the physics step, while the game may change anything.
class TriggerListener {
  public:
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;

  protected:
    ~TriggerListener() = default;
};

}  // namespace platform
