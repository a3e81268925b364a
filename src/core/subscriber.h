#pragma once

#include "core/messanger.h"
#include "platform/scene/behaviour.h"

namespace trio {

// A behaviour that listens on the bus: it subscribes when it wakes, and its subscriptions leave
// the bus at its destroy step rather than when it is freed. The scene runs the destroy steps of
// everything that goes in a frame (or of the whole scene) before it frees any of it, and a
// message sent in between must not reach a listener whose parts have already gone, such as an
// audio source that has given back its channel.
class Subscriber : public platform::Behaviour {
  public:
    // In the order made.
    const Subscriptions& subscriptions() const { return subscriptions_; }

  protected:
    void OnDestroyed() override { subscriptions_.Clear(); }

    Subscriptions subscriptions_;
};

}  // namespace trio
