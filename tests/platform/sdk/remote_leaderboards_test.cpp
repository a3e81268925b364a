/*
 * Runs the leaderboard client against a real scores server over HTTP and compares what the client
 * reads with what the server's store holds. SignIn comes first: it turns the profile into an
 * account on that server and saves it under the server's address. The tests then report and read
 * scores, sign in again with the saved profile, and try servers and boards that cannot answer.
 */
#include "platform/sdk/remote_leaderboards.h"

#include <gtest/gtest.h>

#include "scores/scores_server_fixture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(RemoteLeaderboards, APlayerJoinsOnceReportsAndReadsItsRowsOverHttp) {
    testing_support::ScoresServer server;
    testing_support::TempDir folder;
    {
        RemoteLeaderboards remote(server.url(), folder.path(), {"Ann", {}});
        remote.SignIn();
        EXPECT_EQ(remote.PlayerScore("surviv"), std::nullopt);
        remote.Report("surviv", 1200);
        // A lower score after a higher one must not replace it: the best, 1200, stays.
        remote.Report("surviv", 300);
        EXPECT_EQ(remote.PlayerScore("surviv"), 1200);
    }
    const PlayerProfile profile = PlayerProfile::Load(folder.path(), "unused");
    ASSERT_TRUE(profile.accounts.contains(server.url()));
    const auto id = std::stoll(profile.accounts.at(server.url()).id);
    EXPECT_EQ(server.store().Find("surviv", id)->score, 1200);

    // Others join above; the same profile signs in again as the same player.
    for (int i = 0; i < 10; ++i) {
        // Ten players with 2000 to 2009 push Ann to rank 11, just outside a page of ten.
        server.store().Report("surviv", server.store().AddPlayer("P", std::to_string(i)), 2000 + i);
    }
    RemoteLeaderboards again(server.url(), folder.path(), profile);
    again.SignIn();
    const LeaderboardPage page = again.Page("surviv", 10);
    ASSERT_EQ(page.top.size(), 10u);
    EXPECT_EQ(page.top.front(), (LeaderboardEntry{1, "P", 2009, false}));
    EXPECT_EQ(page.player, (LeaderboardEntry{11, "Ann", 1200, true}));
    // Ten others and Ann make 11 rows; a twelfth would mean that the second sign-in had created
    // another player.
    EXPECT_EQ(server.store().Top("surviv", 100).size(), 11u);
}

TEST(RemoteLeaderboards, AServerThatForgotThePlayerGivesItANewAccount) {
    testing_support::ScoresServer first;
    testing_support::TempDir folder;
    RemoteLeaderboards(first.url(), folder.path(), {"Ann", {}}).SignIn();
    PlayerProfile profile = PlayerProfile::Load(folder.path(), "unused");
    // The same address, now with an empty database.
    auto account = profile.accounts.at(first.url());
    testing_support::ScoresServer second;
    // Files the first server's account under the second one's address, so the client offers a
    // token that this server has not issued.
    profile.accounts = {{second.url(), account}};
    RemoteLeaderboards remote(second.url(), folder.path(), profile);
    remote.SignIn();
    remote.Report("sudoku", 640);
    EXPECT_EQ(remote.PlayerScore("sudoku"), 640);
    const PlayerProfile saved = PlayerProfile::Load(folder.path(), "unused");
    // A different token in the saved file shows that the new account replaced the old one there
    // too, and the next run will use it.
    EXPECT_NE(saved.accounts.at(second.url()).token, account.token);
}

TEST(RemoteLeaderboards, AnUnreachableServerOrAnUnknownBoardIsAnError) {
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails.
    RemoteLeaderboards nowhere("http://127.0.0.1:1", std::nullopt, {"Ann", {}});
    EXPECT_THROW(nowhere.SignIn(), LeaderboardError);

    testing_support::ScoresServer server;
    RemoteLeaderboards remote(server.url(), std::nullopt, {"Ann", {}});
    remote.SignIn();
    EXPECT_THROW(remote.PlayerScore("chess"), LeaderboardError);
    EXPECT_THROW(remote.Report("chess", 1), LeaderboardError);
    // The board is known here, so it is the negative score that is refused.
    EXPECT_THROW(remote.Report("spara", -5), LeaderboardError);
}

}  // namespace
}  // namespace platform
