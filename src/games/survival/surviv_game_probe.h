#pragma once

#include <cstdint>

#include "games/survival/surviv_game.h"

namespace trio {

// What the tests and benchmarks set in the survival game that play only sets from inside it: the
// moving row's direction, and the sweep of every fragment of a shattered emoji.
struct SurvivGameProbe {
    static void SetDirection(SurvivGame& game, std::int32_t direction) {
        game.randDirection_ = direction;
    }
    static void SetFragmentsGo(SurvivGame& game, bool go) { game.needDestroyFragments_ = go; }
};

}  // namespace trio
