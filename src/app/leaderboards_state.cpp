/*
 * Gathers the leaderboard part of the state file from two global objects, either of which may be
 * absent.
 */
#include "app/leaderboards_state.h"

#include "platform/sdk/games_services.h"
#include "services/social_manager.h"

namespace app {

nlohmann::ordered_json DescribeLeaderboards() {
    const platform::GamesServices* services = platform::GamesServices::Current();
    const trio::SocialManager* manager = trio::SocialManager::I;
    nlohmann::ordered_json section;
    section["signedIn"] = services && services->IsAuthenticated();
    // The explicit json value gives both arms one type, so nullptr becomes a JSON null rather than
    // a null string pointer.
    section["backend"] = services ? nlohmann::ordered_json(services->BackendKind()) : nullptr;
    section["scores"] = nlohmann::ordered_json::object();
    for (const char* game : {"sudoku", "spara", "surviv"}) {
        section["scores"][game] = manager ? manager->ScoreOf(game) : -1;
    }
    return section;
}

}  // namespace app
