#pragma once

namespace trio {

// A player who restarts, or leaves a lost level for another game, without a key left gets one,
// so that the next loss can still be saved; the key counters are told.
void GrantKeyWhenNone();

}  // namespace trio
