/*
 * Checks the leaderboards kept in a local database and the player profile that ties a player to
 * them. Signing in obtains an account from the store and saves it in the profile's file; a later
 * run loads that file and is the same player again. The tests open a store, sign in, report and
 * read back, and use a second store or other players to show whose row is whose.
 */
#include "platform/sdk/embedded_leaderboards.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/scene/log.h"
#include "scores/open_store.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

TEST(PlayerProfile, IsKeptForItsOwnerAloneAndReadBack) {
    TempDir folder;
    PlayerProfile profile{"Анна", {{"embedded", {"42", "secret"}}}};
    ASSERT_TRUE(profile.Save(folder.path()));
    struct stat status {};
    ASSERT_EQ(::stat((folder / "profile.json").c_str(), &status), 0);
    // The file holds the account's token, so other users of the machine may not read it. The mask
    // drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0600);

    const PlayerProfile loaded = PlayerProfile::Load(folder.path(), "Other");
    EXPECT_EQ(loaded.name, "Анна");
    ASSERT_TRUE(loaded.accounts.contains("embedded"));
    EXPECT_EQ(loaded.accounts.at("embedded").id, "42");
    EXPECT_EQ(loaded.accounts.at("embedded").token, "secret");
    // Where there is no profile, the name passed in is used.
    EXPECT_EQ(PlayerProfile::Load(folder / "none", "Bob").name, "Bob");
}

TEST(PlayerProfile, ABrokenFileIsKeptAsideAndReplaced) {
    TempDir folder;
    // This is valid JSON with a number as the name, so a wrong type alone is enough for the file
    // to count as broken.
    folder.Write("profile.json", R"({"name": 7})");
    LogCapture log;
    const PlayerProfile profile = PlayerProfile::Load(folder.path(), "Bob");
    EXPECT_EQ(profile.name, "Bob");
    EXPECT_TRUE(profile.accounts.empty());
    EXPECT_TRUE(log.Contains("profile.json.broken"));
    EXPECT_EQ(testing_support::ReadFile(folder / "profile.json.broken"), R"({"name": 7})");
}

TEST(EmbeddedLeaderboards, AProfileKeepsItsPlayerAcrossRunsAndAFreshStoreGivesANewOne) {
    TempDir folder;
    const std::string store = (folder / "leaderboards.db").string();
    {
        // Starts without an account, so SignIn has to create one. The block closes the store
        // before the second run opens it.
        EmbeddedLeaderboards first(store, folder.path(), {"Ann", {}});
        first.SignIn();
        EXPECT_EQ(first.PlayerScore("spara"), std::nullopt);
        first.Report("spara", 5400);
    }
    const PlayerProfile saved = PlayerProfile::Load(folder.path(), "unused");
    ASSERT_TRUE(saved.accounts.contains("embedded"));
    EmbeddedLeaderboards again(store, folder.path(), saved);
    again.SignIn();
    EXPECT_EQ(again.PlayerScore("spara"), 5400);

    // The same profile on a store that does not know it is a new player there.
    EmbeddedLeaderboards elsewhere((folder / "other.db").string(), std::nullopt, saved);
    elsewhere.SignIn();
    EXPECT_EQ(elsewhere.PlayerScore("spara"), std::nullopt);
}

TEST(EmbeddedLeaderboards, APageHoldsTheTopAndThePlayersOwnRowWhenOutsideIt) {
    TempDir folder;
    const std::string store = (folder / "leaderboards.db").string();
    {
        auto others = scores::OpenScoreStore(store, 1);
        // The twelve scores run from 1000 for P0 to 1110 for P11, so P11 leads and a page of ten
        // leaves the last two out.
        for (int i = 0; i < 12; ++i) {
            others->Report("surviv", others->AddPlayer("P" + std::to_string(i), std::to_string(i)),
                           1000 + i * 10);
        }
    }
    EmbeddedLeaderboards mine(store, std::nullopt, {"Me", {}});
    mine.SignIn();
    mine.Report("surviv", 50);
    LeaderboardPage page = mine.Page("surviv", 10);
    ASSERT_EQ(page.top.size(), 10u);
    EXPECT_EQ(page.top.front(), (LeaderboardEntry{1, "P11", 1110, false}));
    // Twelve players are above 50, so the player's own row has rank 13 and comes beside the top
    // ten.
    EXPECT_EQ(page.player, (LeaderboardEntry{13, "Me", 50, true}));

    // 1105 lies between 1110 and 1100, which makes it rank 2. The player is now among the top
    // rows, so the separate row is empty.
    mine.Report("surviv", 1105);
    page = mine.Page("surviv", 10);
    EXPECT_EQ(page.top[1], (LeaderboardEntry{2, "Me", 1105, true}));
    EXPECT_FALSE(page.player);
    EXPECT_THROW(mine.Report("surviv", -1), LeaderboardError);
}

}  // namespace
}  // namespace platform
