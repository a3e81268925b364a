/*
 * Keeps the one set of callbacks through which games reach the screens above them. The calls that
 * open a screen first pass through Open, which logs a road that is not set and stops the call
 * there.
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
    // Replaces the whole set: a road left empty in the new one is closed, even if it was set
    // before.
    roads = std::move(newRoads);
}

void LevelRoads::ShowLevelComplete(std::int32_t level, std::int32_t score, std::int32_t errors,
                                   std::int32_t spentTimePiece) {
    if (Open(roads.showLevelComplete, "to the level complete screen")) {
        roads.showLevelComplete(level, score, errors, spentTimePiece);
    }
}

void LevelRoads::ShowLevelFailed(std::string_view game) {
    if (Open(roads.showLevelFailed, "to the level failed screen")) {
        roads.showLevelFailed(game);
    }
}

void LevelRoads::ToPauseMenu(Form& game) {
    if (Open(roads.toPauseMenu, "to the pause menu")) {
        roads.toPauseMenu(game);
    }
}

bool LevelRoads::OutcomeShown() {
    // An unset road simply answers false, with no error logged.
    return roads.outcomeShown && roads.outcomeShown();
}

}  // namespace trio
