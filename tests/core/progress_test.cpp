/*
 * Pins down how the game's progress is kept as whole numbers under string keys, and what a missing
 * key reads as. The fixture hands an empty in-memory store to ProgressStore, the Helper functions
 * read and write through it, and the tests look at the same store from the other side with SetInt
 * and Entries. That shows both the defaults and the exact keys and values written. A store has to
 * be in use before a Helper function touches progress, as the last test shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/progress_store.h"
#include "platform/store/key_value_store.h"

namespace trio {
namespace {

using Entries = std::vector<platform::KeyValueStore::Entry>;

// A fresh install: an empty store in memory, handed to the game.
class ProgressTest : public testing::Test {
  protected:
    // Use takes the address of a member, so TearDown has to withdraw it before the fixture and its
    // store are destroyed.
    void SetUp() override { ProgressStore::Use(&store_); }
    void TearDown() override { ProgressStore::Use(nullptr); }

    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
};

TEST_F(ProgressTest, FreshInstallReadsAsANewGame) {
    const struct {
        const char* name;
        // Yes/no readers are wrapped to return int, so that one table can hold them along with the
        // numbers.
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"balance", Helper::GetBalance, 5},
        {"music", [] { return int(Helper::IsMusicActive()); }, 1},
        {"effects", [] { return int(Helper::IsEffectsActive()); }, 1},
        {"track", Helper::GetIndexGameMusics, 0},
        {"description", [] { return int(Helper::DescriptionShown("sudoku")); }, 0},
        {"level", [] { return Helper::Game::GetLevel("spara"); }, 1},
        {"score", [] { return Helper::Game::GetScore("spara"); }, 0},
        {"best score", [] { return Helper::Game::GetBestScore("surviv"); }, 0},
        {"best level", [] { return Helper::Game::GetBestLevel("surviv"); }, 1},
        {"win", [] { return int(Helper::Game::GetWin("surviv")); }, 0},
        {"win series", [] { return Helper::Game::GetWinSeries("surviv"); }, 0},
        {"save price", [] { return Helper::Game::GetPriceLevelSave("spara"); }, 1},
        {"video", [] { return int(Helper::Game::CanWatchRewardedVideo("spara")); }, 1},
        {"smiles", Helper::Game::SurvivGetStartedSmiles, 5},
    };
    // The survival seconds are not in the table, since their default comes from the loaded
    // configuration and has its own test.
    for (const auto& [name, read, expected] : cases) {
        EXPECT_EQ(read(), expected) << name;
    }
    EXPECT_EQ(Helper::GetBalanceText(), "x 5");
    // A default must not be stored on reading, or a later change of the default would not reach
    // the player.
    EXPECT_EQ(store_.Entries(), Entries{}) << "reading wrote something";
}

// The keys are what a saved game holds: a renamed key would lose the player's progress.
TEST_F(ProgressTest, EachValueIsWrittenAtOnceUnderItsKey) {
    const struct {
        std::function<void()> write;
        const char* key;
        int stored;
    } cases[] = {
        {[] { Helper::SetMusicActive(false); }, "music_active", 0},
        {[] { Helper::SetEffectsActive(false); }, "sound_active", 0},
        {Helper::SetNextIndexGameMusics, "IndexGameMusics", 1},
        {[] { Helper::SetBalance(12); }, "balance", 12},
        {[] { Helper::SetDescriptionShown("surviv", true); }, "description_shown_surviv", 1},
        {[] { Helper::Game::SetLevel("spara", 4); }, "spara_level", 4},
        {[] { Helper::Game::SetScore("sudoku", 350); }, "sudoku_score", 350},
        {[] { Helper::Game::SetBestScore("surviv", 90, 1); }, "surviv_best_score", 90},
        {[] { Helper::Game::SetBestScore("spara", 0, 3); }, "spara_best_level", 3},
        {[] { Helper::Game::SetWin("surviv", true); }, "surviv_win", 1},
        {[] { Helper::Game::SetWinSeries("surviv", 2); }, "surviv_win_series", 2},
        {[] { Helper::Game::AddNumberSaveLevelWithKeys("spara"); }, "saveLevelWithKeys_spara", 1},
        {[] { Helper::Game::AddViewRewardedVideo("sudoku"); }, "ViewRewardedVideo_sudoku", 1},
        {[] { Helper::Game::SurvivSetStartedSmiles(3); }, "surviv_started_smiles", 3},
        {[] { Helper::Game::SurvivSetStartedSeconds(30); }, "surviv_started_seconds", 30},
    };
    for (const auto& [write, key, stored] : cases) {
        // A new store per case, so that comparing all its entries also proves that no second key
        // was written. SetBestScore("surviv", 90, 1) therefore stores the score alone: level 1
        // does not beat the default best level of 1. With score 0 and level 3 it is the other way
        // round.
        platform::KeyValueStore store(platform::KeyValueStore::kInMemory);
        ProgressStore::Use(&store);
        write();
        EXPECT_EQ(store.Entries(), (Entries{{key, stored}})) << key;
    }
    // The last case's store was destroyed at the end of its loop pass, so the fixture's store has
    // to be put back in use.
    ProgressStore::Use(&store_);
}

TEST_F(ProgressTest, ReadsWhatIsStoredNow) {
    Helper::SetBalance(3);
    // Writes past Helper. A value remembered from SetBalance(3) would still read "x 3", so this
    // shows that the store is asked each time.
    store_.SetInt("balance", 9);
    store_.SetInt("spara_level", 6);
    EXPECT_EQ(Helper::GetBalanceText(), "x 9");
    EXPECT_EQ(Helper::Game::GetLevel("spara"), 6);
    EXPECT_EQ(Helper::Game::GetLevel("surviv"), 1);
}

// The win flag is compared with 1, while the switches are compared with 0. A stored 2 or -1 thus
// turns music on but does not count as a run in progress.
TEST_F(ProgressTest, SwitchesReadNonZeroAsOnButTheWinFlagOnlyOne) {
    const struct {
        int stored;
        bool on;
        bool win;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {-1, true, false}};
    for (const auto& [stored, on, win] : cases) {
        store_.SetInt("music_active", stored);
        store_.SetInt("sound_active", stored);
        store_.SetInt("description_shown_spara", stored);
        store_.SetInt("spara_win", stored);
        EXPECT_EQ(Helper::IsMusicActive(), on) << stored;
        EXPECT_EQ(Helper::IsEffectsActive(), on) << stored;
        EXPECT_EQ(Helper::DescriptionShown("spara"), on) << stored;
        EXPECT_EQ(Helper::Game::GetWin("spara"), win) << stored;
    }
}

TEST_F(ProgressTest, SetBestScoreRaisesEachRecordOnItsOwn) {
    store_.SetInt("spara_best_score", 1200);
    store_.SetInt("spara_best_level", 5);

    // The score of 800 stays below 1200 and is ignored, while level 7 beats 5 and is kept. The
    // second call is the mirror case: 1500 is taken and level 2 is not.
    Helper::Game::SetBestScore("spara", 800, 7);
    EXPECT_EQ(Helper::Game::GetBestScore("spara"), 1200);
    EXPECT_EQ(Helper::Game::GetBestLevel("spara"), 7);

    Helper::Game::SetBestScore("spara", 1500, 2);
    EXPECT_EQ(Helper::Game::GetBestScore("spara"), 1500);
    EXPECT_EQ(Helper::Game::GetBestLevel("spara"), 7);
    EXPECT_EQ(Helper::Game::GetBestScore("surviv"), 0);
}

TEST_F(ProgressTest, PlaylistMovesOnAndWrapsAfterTheTenthTrack) {
    // Besides the wrap from 9 to 0, an index outside the playlist also leads to 0. A plain
    // remainder would not do that: 43 % 10 is 3, and -2 % 10 is -2 in C++.
    const std::pair<int, int> cases[] = {{0, 1}, {8, 9}, {9, 0}, {42, 0}, {-3, 0}};
    for (const auto& [index, next] : cases) {
        store_.SetInt("IndexGameMusics", index);
        Helper::SetNextIndexGameMusics();
        EXPECT_EQ(Helper::GetIndexGameMusics(), next) << index;
    }
}

TEST_F(ProgressTest, SavePriceDoublesWithEachSaveOfTheRun) {
    std::vector<int> prices;
    for (int save = 0; save < 4; ++save) {
        // The price is read before the save is counted, so the list shows the price for 0, 1, 2
        // and 3 earlier saves: 1 shifted left by that number.
        prices.push_back(Helper::Game::GetPriceLevelSave("surviv"));
        Helper::Game::AddNumberSaveLevelWithKeys("surviv");
    }
    EXPECT_EQ(prices, (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(Helper::Game::GetPriceLevelSave("spara"), 1);

    Helper::Game::ResetNumberSaveLevelWithKeys("surviv");
    EXPECT_EQ(Helper::Game::GetPriceLevelSave("surviv"), 1);
    // Shifting by 40 would not fit an int of 32 bits. The price stops at 1 << 30, the largest
    // power of two such an int can hold.
    store_.SetInt("saveLevelWithKeys_surviv", 40);
    EXPECT_EQ(Helper::Game::GetPriceLevelSave("surviv"), 1 << 30);
}

TEST_F(ProgressTest, TwoRewardedVideosPerRun) {
    std::vector<bool> allowed;
    for (int video = 0; video < 3; ++video) {
        // Asked before the view is counted, with 0, 1 and 2 videos seen, so the third answer is
        // the first refusal.
        allowed.push_back(Helper::Game::CanWatchRewardedVideo("sudoku"));
        Helper::Game::AddViewRewardedVideo("sudoku");
    }
    EXPECT_EQ(allowed, (std::vector<bool>{true, true, false}));
    Helper::Game::ResetViewRewardedVideo("sudoku");
    EXPECT_TRUE(Helper::Game::CanWatchRewardedVideo("sudoku"));
}

TEST_F(ProgressTest, SurvivalSecondsDefaultToTheConfigurationAtEachCall) {
    auto config = [](int seconds) {
        return R"({"survivConfig": {"startedSeconds": )" + std::to_string(seconds) +
               R"(, "level": {}}, "sparaConfig": {"level": {}}, "sudokuConfig": {"level": {}}})";
    };
    Helper::LoadConfig(config(40));
    EXPECT_EQ(Helper::Game::SurvivGetStartedSeconds(), 40);
    // A second configuration shows that the default is looked up at the call: 40 becomes 50
    // because no reading stored the 40. Once 35 is stored it wins over the configuration.
    Helper::LoadConfig(config(50));
    EXPECT_EQ(Helper::Game::SurvivGetStartedSeconds(), 50);
    EXPECT_EQ(store_.Entries(), Entries{});

    Helper::Game::SurvivSetStartedSeconds(35);
    EXPECT_EQ(Helper::Game::SurvivGetStartedSeconds(), 35);
}

TEST(ProgressStore, WithoutAStoreTheOperationsThrow) {
    // A plain TEST has no SetUp to provide a store. Clearing it here as well keeps the result
    // independent of the tests that ran before.
    ProgressStore::Use(nullptr);
    EXPECT_THROW(Helper::GetBalance(), std::logic_error);
}

}  // namespace
}  // namespace trio
