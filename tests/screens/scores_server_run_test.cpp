/*
 * Plays the game headless against a scores server and checks that a best score reaches it and then
 * returns to an install holding only the player's profile. Both runs share one server but keep
 * separate data folders, so the score the second run ends with can only have come through the
 * server. Each run reports through a state file, parsed into JSON for the checks.
 */
#include <gtest/gtest.h>

#include "scores/scores_server_fixture.h"
#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::TempDir;

// A run of the game on a data folder of its own, with its leaderboards on `server`.
json RunAgainst(const std::string& server, const TempDir& folder, const std::string& script) {
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.language = "en";
    options.dataDir = folder.path();
    options.leaderboards = {.scoresServer = server, .playerName = "Ann"};
    const auto statePath = folder / "state.json";
    // The state line has to come before quit, since the returned JSON is read from the file it
    // writes.
    options.script =
        folder.Write("run.script", script + "\nstate " + statePath.string() + "\nquit\n");
    EXPECT_EQ(app::RunGame(options, app::BuildGameScene), 0);
    trio::Messanger::Clear();
    return json::parse(testing_support::ReadFile(statePath));
}

TEST(ScoresServerRun, AWonRunReachesTheServerAndAFreshInstallTakesItsBestBack) {
    testing_support::ScoresServer server;
    TempDir first;
    const json won = RunAgainst(
        server.url(), first,
        testing_support::RepositoryScript("pairs-win.script") + "\ntap btnNext\nwait 0.5");
    const int best = won["store"]["spara_best_score"];
    ASSERT_GT(best, 1000);
    EXPECT_EQ(won["leaderboards"]["backend"], "remote");
    EXPECT_EQ(won["leaderboards"]["scores"]["spara"], best);
    const auto top = server.store().Top("spara", 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, "Ann");
    EXPECT_EQ(top[0].score, best);

    // An empty data folder with the same profile: the best comes back from the server.
    TempDir second;
    std::filesystem::copy_file(first / "profile.json", second / "profile.json");
    const json restored = RunAgainst(server.url(), second, "wait 2.5");
    EXPECT_EQ(restored["store"]["spara_best_score"], best);
    // No level comes back with the best, so the score was not carried over in a copied store.
    EXPECT_FALSE(restored["store"].contains("spara_best_level"));
    // Restoring adds no second row.
    EXPECT_EQ(server.store().Top("spara", 10).size(), 1u);
    EXPECT_EQ(restored["errors"], json::array());
}

}  // namespace
