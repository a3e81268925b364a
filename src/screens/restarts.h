#pragma once

#include <functional>

namespace trio {

// A player who restarts, or leaves a lost level for another game, without a key left gets one,
// so that the next loss can still be saved; the key counters are told.
void GrantKeyWhenNone();

// Runs a game's deferred consequences of its last won or lost level, if it has any.
void RunIfSet(const std::function<void()>& commands);

// The survival run given up and started again from its first level, as the pause menu and the
// level failed screen both restart it.
void RestartSurvivalRun();

}  // namespace trio
