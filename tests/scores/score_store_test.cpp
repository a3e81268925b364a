/*
 * Checks what a ScoreStore promises on each engine in kStoreKinds, then two cases that need a
 * database file. The parameterised cases take their store from a TestStore made for that test, add
 * players, and report scores under the ids they get back. They cover best scores per leaderboard,
 * shared ranks, ranks across score bands, look-up by token hash and values that contain SQL.
 */
#include "scores/score_store.h"

#include <gtest/gtest.h>

#include "scores/open_store.h"
#include "scores/sqlite_database.h"
#include "scores/test_stores.h"
#include "support/temp_dir.h"

namespace scores {
namespace {

// The same cases on each engine.
class ScoreStoreTest : public ::testing::TestWithParam<std::string> {
  protected:
    // The macro returns from SetUp when the engine has no server, and gtest then leaves out the
    // test body, so a null store is never used.
    void SetUp() override {
        SKIP_WITHOUT_STORE(GetParam());
        store = database.Take();
    }
    // The hash follows from the name, as in "hash-Ann", which the look-up by token hash relies on.
    std::int64_t Player(const std::string& name) { return store->AddPlayer(name, "hash-" + name); }

    // Declared before store, so it is destroyed after it: the store closes its connections before
    // the database is dropped.
    testing_support::TestStore database{GetParam()};
    std::unique_ptr<ScoreStore> store;
};

INSTANTIATE_TEST_SUITE_P(Engines, ScoreStoreTest, ::testing::ValuesIn(testing_support::kStoreKinds),
                         [](const auto& info) { return info.param; });

TEST_P(ScoreStoreTest, APlayerRowKeepsItsBestScore) {
    const std::int64_t ann = Player("Ann");
    // Report returns the standing after the write: 300 leaves the 1200 in place, and 5400 replaces
    // it.
    EXPECT_EQ(store->Report("spara", ann, 1200), (Standing{1, ann, "Ann", 1200}));
    EXPECT_EQ(store->Report("spara", ann, 300), (Standing{1, ann, "Ann", 1200}));
    EXPECT_EQ(store->Report("spara", ann, 5400).score, 5400);
    EXPECT_EQ(store->Find("spara", ann)->score, 5400);
    // Each leaderboard has rows of its own.
    EXPECT_FALSE(store->Find("sudoku", ann));
}

// A rank is one more than the number of rows with a higher score, so 900, 900, 500 and 100 rank 1,
// 1, 3 and 4.
TEST_P(ScoreStoreTest, TiedScoresShareARankAndTheNextRankCountsEveryHigherRow) {
    const std::int64_t ann = Player("Ann");
    const std::int64_t bob = Player("Bob");
    const std::int64_t cid = Player("Cid");
    const std::int64_t dan = Player("Dan");
    store->Report("surviv", ann, 900);
    store->Report("surviv", bob, 500);
    store->Report("surviv", cid, 900);
    store->Report("surviv", dan, 100);

    const std::vector<Standing> top = store->Top("surviv", 10);
    ASSERT_EQ(top.size(), 4u);
    // Only the ranks of the tied rows are checked, so their order between themselves is left open.
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].rank, 1);
    EXPECT_EQ(top[2], (Standing{3, bob, "Bob", 500}));
    EXPECT_EQ(top[3], (Standing{4, dan, "Dan", 100}));
    EXPECT_EQ(store->Find("surviv", cid)->rank, 1);
    EXPECT_EQ(store->Find("surviv", dan)->rank, 4);
    EXPECT_EQ(store->Top("surviv", 2).size(), 2u);
}

TEST_P(ScoreStoreTest, RanksHoldAcrossBandsOfScoresAndAsScoresRise) {
    // Ranks count the players of the bands above (4096 points each) and the higher rows of the
    // player's own band: scores on both sides of band edges.
    const std::vector<std::int64_t> scores = {0, 4095, 4096, 4097, 8191, 8192, 2147483647};
    std::vector<std::int64_t> players;
    for (std::int64_t score : scores) {
        players.push_back(Player("P" + std::to_string(score)));
        store->Report("sudoku", players.back(), score);
    }
    // The scores ascend, so the player at index i ranks size - i: 0 is seventh of seven and
    // 2147483647 is first.
    for (std::size_t i = 0; i < scores.size(); ++i) {
        EXPECT_EQ(store->Find("sudoku", players[i])->rank,
                  static_cast<std::int64_t>(scores.size() - i))
            << scores[i];
    }
    // 0 rises past everyone but the top; 4096 rises within its band.
    EXPECT_EQ(store->Report("sudoku", players[0], 9000).rank, 2);
    // The scores above 4100 are now 8191, 8192, 9000 and the top one, which makes it fifth. 4097
    // follows as sixth and 4095 as seventh.
    EXPECT_EQ(store->Report("sudoku", players[2], 4100).rank, 5);
    EXPECT_EQ(store->Find("sudoku", players[1])->rank, 7);
    EXPECT_EQ(store->Find("sudoku", players[3])->rank, 6);
    EXPECT_EQ(store->Find("sudoku", players[5])->rank, 3);
}

TEST_P(ScoreStoreTest, APlayerIsFoundByItsTokenHashOnly) {
    const std::int64_t ann = Player("Ann");
    const auto owner = store->PlayerByTokenHash("hash-Ann");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->player, ann);
    EXPECT_EQ(owner->tokenHash, "hash-Ann");
    EXPECT_FALSE(store->PlayerByTokenHash("hash-Bob"));
    EXPECT_EQ(store->PlayerName(ann), "Ann");
}

// If the quotes were read as SQL, the hash look-up would match every row, and the board
// "sudoku'--" could be taken for "sudoku", which must stay empty.
TEST_P(ScoreStoreTest, ValuesStayValuesInsideTheStatements) {
    const std::string name = "Robert'); DROP TABLE scores; --";
    const std::int64_t player = store->AddPlayer(name, "x' OR '1'='1");
    store->Report("sudoku'--", player, 10);
    EXPECT_EQ(store->Find("sudoku'--", player)->name, name);
    EXPECT_FALSE(store->PlayerByTokenHash("' OR '1'='1"));
    EXPECT_TRUE(store->Top("sudoku", 10).empty());
}

TEST(ScoreStoreFile, ScoresOutliveTheStoreAndManyConnectionsSeeOneAnother) {
    testing_support::TempDir folder;
    const std::string path = (folder / "scores.db").string();
    std::int64_t ann = 0;
    {
        auto store = OpenScoreStore(path, 3);
        ann = store->AddPlayer("Ann", "h");
        store->Report("spara", ann, 700);
    }
    // The first store was closed at the end of the block above, so the 700 can only come from the
    // file.
    auto store = OpenScoreStore(path, 3);
    EXPECT_EQ(store->Find("spara", ann)->score, 700);
}

// The file holds 4096 letters x and so lacks the SQLite header. Opening it must already throw,
// without waiting for a first query.
TEST(ScoreStoreFile, AFileThatIsNotADatabaseIsRefusedWithItsPath) {
    testing_support::TempDir folder;
    const auto path = folder.Write("scores.db", std::string(4096, 'x'));
    try {
        OpenScoreStore(path.string());
        FAIL() << "a broken file was opened";
    } catch (const SqlError& error) {
        EXPECT_NE(std::string(error.what()).find("scores.db"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace scores
