/*
 * Runs the game headless on data folders filled beforehand and checks the leaderboard screen
 * through the texts and the state it leaves. A folder holds two stores: the boards in
 * leaderboards.db and the player's own progress in progress.db. Both are written before the run,
 * because the local best reaches the board when the player signs in. The cases cover a player
 * outside the top ten, one within it, an empty board, closing the screen, and a server that does
 * not answer.
 */
#include <gtest/gtest.h>

#include "platform/store/key_value_store.h"
#include "scores/open_store.h"
#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::ScreenRun;
using testing_support::TempDir;

// The game run headless in `folder` through `script` from the lobby on, read back through the
// state file, as RunScreens does but on a data folder the test prepares.
ScreenRun RunIn(const TempDir& folder, const std::string& script,
                const app::LeaderboardOptions& leaderboards = {},
                const std::string& language = "en") {
    const auto statePath = folder / "state.json";
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.language = language;
    options.dataDir = folder.path();
    options.leaderboards = leaderboards;
    // The state is written as the last step before quitting, so `script` needs neither command.
    // The newline before `state` is added here too, so `script` may end without one.
    options.script = folder.Write(
        "run.script", "wait 2.1\n" + script + "\nstate " + statePath.string() + "\nquit\n");
    ScreenRun run;
    run.exitStatus = app::RunGame(options, app::BuildGameScene);
    // The game ran inside the test's process, so its message subscriptions are dropped before
    // another run begins.
    trio::Messanger::Clear();
    // A run that broke off before its last step leaves no file. The state then stays as it was
    // built, and the caller's checks fail instead of the reading.
    if (std::filesystem::exists(statePath)) {
        run.state = json::parse(ReadFile(statePath));
    }
    return run;
}

// Twelve players on the pairs leaderboard of the folder, from 12000 down to 1000, and a local
// best of 500 for the player of the folder.
void SeedPairs(const TempDir& folder) {
    auto store = scores::OpenScoreStore((folder / "leaderboards.db").string(), 1);
    // Player 1 gets 12000 and each next one 1000 less, so player 12 ends at 12000 - 11 * 1000 =
    // 1000.
    for (int i = 0; i < 12; ++i) {
        const auto player = store->AddPlayer("Player " + std::to_string(i + 1), std::to_string(i));
        store->Report("spara", player, 12000 - i * 1000);
    }
    platform::KeyValueStore((folder / "progress.db").string()).SetInt("spara_best_score", 500);
}

// Has no newline at its end, so a test that goes on from here must begin its own part with one.
constexpr const char* kOpenPairs = "tap btnRecords\nwait 0.2\ntap btnSparaRating\nwait 0.2";

TEST(LeaderboardView, TheRatingButtonShowsTheTopTenAndThePlayersRowOutsideThem) {
    TempDir folder;
    SeedPairs(folder);
    const ScreenRun run = RunIn(folder, kOpenPairs, {.playerName = "Ann"});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Leaderboard", "Forms.Results"}));
    EXPECT_EQ(run.TextOf("Forms.Leaderboard/Col/imgTitle/Col/txtTitle"), "Leaderboard");
    EXPECT_EQ(run.TextOf("gameName"), "Pairs");
    EXPECT_EQ(run.TextOf("rank1"), "1");
    // The space in the name is shown as a no-break space, so a plain one here would not match.
    EXPECT_EQ(run.TextOf("name1"), "Player\u00a01");
    EXPECT_EQ(run.TextOf("score1"), "12000");
    // Tenth is the player with i = 9, who has 12000 - 9000 = 3000. The seeded scores of 2000 and
    // 1000 fall outside the list.
    EXPECT_EQ(run.TextOf("score10"), "3000");
    // The local best went to the board at sign-in, and ranks 13th.
    EXPECT_EQ(run.TextOf("ownRank"), "13");
    EXPECT_EQ(run.TextOf("ownName"), "Ann");
    EXPECT_EQ(run.TextOf("ownScore"), "500");
    EXPECT_TRUE(run.TextOf("txtEmpty").empty());
    // A signed-in player without a result has 0 on a board, in contrast to the -1 checked below
    // for a player who could not sign in.
    EXPECT_EQ(run.state["leaderboards"], json::parse(R"({"signedIn": true, "backend": "embedded",
                              "scores": {"sudoku": 0, "spara": 500, "surviv": 0}})"));
    EXPECT_EQ(run.state["errors"], json::array());
}

TEST(LeaderboardView, ThePlayersRowInTheTopIsNotRepeatedAndAnEmptyBoardSaysSo) {
    TempDir folder;
    SeedPairs(folder);
    // Replaces the 500 written by SeedPairs. With 12000, 11000 and 10000 ahead and 9000 behind,
    // 9500 ranks fourth.
    platform::KeyValueStore((folder / "progress.db").string()).SetInt("spara_best_score", 9500);
    const ScreenRun run = RunIn(folder,
                                kOpenPairs + std::string("\ntap leaderboardClose\nwait 0.2"
                                                         "\ntap btnSurvivRating\nwait 0.2"),
                                {}, "ru");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Leaderboard", "Forms.Results"}));
    EXPECT_EQ(run.TextOf("Forms.Leaderboard/Col/imgTitle/Col/txtTitle"), "Рейтинг");
    EXPECT_EQ(run.TextOf("gameName"), "Выживание");
    EXPECT_EQ(run.TextOf("txtEmpty"), "Пока никого: будьте первым!");
    // The pairs board was opened first in this run, so its rows must also have gone when the empty
    // board was shown.
    EXPECT_TRUE(run.TextOf("rank1").empty());

    // A second run on the same folder looks at the pairs board, since the first one ended on the
    // survival board.
    const ScreenRun pairs = RunIn(folder, kOpenPairs);
    EXPECT_EQ(pairs.TextOf("rank4"), "4");
    EXPECT_EQ(pairs.TextOf("score4"), "9500");
    EXPECT_TRUE(pairs.TextOf("ownRank").empty());
}

TEST(LeaderboardView, TheCloseButtonAndTheBackKeyCloseOnlyTheLeaderboard) {
    for (const char* close : {"tap leaderboardClose", "back"}) {
        SCOPED_TRACE(close);
        TempDir folder;
        const ScreenRun run = RunIn(folder, kOpenPairs + std::string("\n") + close + "\nwait 0.2");
        // Results still being shown tells that one tap or one step back closed a single screen and
        // not both.
        EXPECT_EQ(run.state["shown"], json::array({"Forms.Results"}));
    }
}

TEST(LeaderboardView, WithoutASignedInPlayerTheRatingButtonsOnlyClick) {
    TempDir folder;
    // Nothing listens on port 1 of this machine.
    const ScreenRun run = RunIn(folder, kOpenPairs + std::string("\ntap btnSudokuRating\nwait 0.2"),
                                {.scoresServer = "http://127.0.0.1:1"});
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Results"}));
    EXPECT_EQ(run.state["leaderboards"]["signedIn"], false);
    EXPECT_EQ(run.state["leaderboards"]["backend"], "remote");
    // Without a sign-in the score is unknown, which is told as -1 and not as 0.
    EXPECT_EQ(run.state["leaderboards"]["scores"]["spara"], -1);
    EXPECT_EQ(run.state["errors"], json::array());
}

}  // namespace
