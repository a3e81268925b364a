/*
 * Keeps one set of callbacks for the whole program and passes each game's hand-over through it.
 * Set replaces all three at once, so a road left out of the new set is closed again.
 */
#include "widgets/level_roads.h"

#include <string>

#include "platform/scene/log.h"

namespace trio {
namespace {

LevelRoads::Roads roads;

// A road not filled in: a game running without the screens above it.
template <class Road>
bool Open(const Road& road, std::string_view name) {
    if (!road) {
        platform::Log::Error("No screen is there to take the game " + std::string(name));
        return false;
    }
    return true;
}

}  // namespace

void LevelRoads::Set(Roads newRoads) {
    roads = std::move(newRoads);
}

void LevelRoads::EndLevel(const LevelEnd& end) {
    if (Open(roads.levelEnded, "to the screen after its level")) {
        roads.levelEnded(end);
    }
}

void LevelRoads::ToPauseMenu(Form& game) {
    if (Open(roads.toPauseMenu, "to the pause menu")) {
        roads.toPauseMenu(game);
    }
}

bool LevelRoads::OutcomeShown() {
    // An empty road means false here, with no error logged.
    return roads.outcomeShown && roads.outcomeShown();
}

}  // namespace trio
