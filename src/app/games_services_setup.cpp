/*
 * Picks the leaderboard backend of a run and ties it to the player's profile. The progress path
 * gives a folder, or none for an in-memory run, and both profile and backend are built from it.
 * Ownership then passes inwards: profile into backend, backend into the returned services object.
 */
#include "app/games_services_setup.h"

#include "platform/sdk/embedded_leaderboards.h"
#include "platform/sdk/games_services.h"
#include "platform/sdk/remote_leaderboards.h"
#include "platform/store/key_value_store.h"

namespace app {

std::unique_ptr<platform::GamesServices> MakeGamesServices(const LeaderboardOptions& options,
                                                           const std::filesystem::path& progress,
                                                           bool headless) {
    const bool inMemory = progress == platform::KeyValueStore::kInMemory;
    std::optional<std::filesystem::path> folder;
    if (!inMemory) {
        // A bare file name has an empty parent, which still counts as a folder: progress "save.db"
        // puts the store at "leaderboards.db" in the working directory.
        folder = progress.parent_path();
    }
    const std::string name = options.playerName.value_or(platform::SystemAccountName());
    platform::PlayerProfile profile =
        folder ? platform::PlayerProfile::Load(*folder, name) : platform::PlayerProfile{name, {}};
    // A name given on the command line is the one shown from then on, on boards not yet joined.
    if (options.playerName) {
        // Load receives the name too, but this assignment makes the option win whatever profile it
        // returned.
        profile.name = *options.playerName;
    }
    std::unique_ptr<platform::LeaderboardBackend> backend;
    if (options.scoresServer) {
        backend = std::make_unique<platform::RemoteLeaderboards>(*options.scoresServer, folder,
                                                                 std::move(profile));
    } else {
        const std::string store =
            folder ? (*folder / "leaderboards.db").string() : platform::KeyValueStore::kInMemory;
        backend =
            std::make_unique<platform::EmbeddedLeaderboards>(store, folder, std::move(profile));
    }
    return std::make_unique<platform::GamesServices>(std::move(backend), headless);
}

}  // namespace app
