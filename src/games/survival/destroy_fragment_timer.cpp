/*
 * Ends each fragment on whichever comes first: its seconds running out, the survival game's flag,
 * or the game selection being active.
 */
#include "games/survival/destroy_fragment_timer.h"

#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace trio {

void DestroyFragmentTimer::Frame() {
    if (!needDestroy) {
        return;
    }
    timeBeforeDestroy -= platform::Time::deltaTime();
    // Without a survival screen instance, only the time and the selection count.
    const bool gameAsks = SurvivGame::I && SurvivGame::I->needDestroyFragments();
    if (timeBeforeDestroy <= 0 || gameAsks || SelectGameShown()) {
        // Lowered first, so the destruction is requested only once.
        needDestroy = false;
        gameObject().scene().Destroy(gameObject());
    }
}

bool DestroyFragmentTimer::SelectGameShown() const {
    const platform::GameObject* selection = gameObject().scene().Find(kSelectGamePath);
    return selection && selection->activeInHierarchy();
}

}  // namespace trio
