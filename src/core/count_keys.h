#pragma once

#include "core/message_arg.h"
#include "core/subscriber.h"

namespace trio {

// Shows the player's keys ("x 5") on the text of its object whenever UpdateBalance is posted;
// the splash posts the first once loading is done, so no balance shows before. The counter
// listens from the moment its object wakes for as long as it lives, which is the whole game.
class CountKeys : public Subscriber {
  protected:
    void Wake() override;

  private:
    void OnUpdateBalance(const MessageArg& arg);
};

}  // namespace trio
