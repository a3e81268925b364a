#pragma once

namespace trio {

struct GameRecord;

// A player who restarts, or leaves a lost level for another game, without a key left gets one,
// so that the next loss can still be saved; the key counters are told.
void GrantKeyWhenNone();

// The level played again from the level failed screen or the pause menu: the deferred
// consequences of a lost level end its run first, the free saves are counted afresh, and the
// game opens again.
void RestartLevel(const GameRecord& game);

}  // namespace trio
