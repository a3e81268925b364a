/*
 * Plays through the life of a run: starting, winning, restarting, leaving, saving and losing,
 * followed by the bonus and result word formulas. The run operations change a screen's level and
 * scores through references, write the run to the store under the game's name and call the
 * screen's action. The tests record the store's entries inside that action, which proves that the
 * writing comes first. A stored win flag of 1 marks a run in progress, and it decides whether a
 * visit or a restart goes on or begins anew. The scoring tests need no store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/progress_store.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"

namespace trio {
namespace {

using Entries = std::vector<platform::KeyValueStore::Entry>;

// A game screen's level state, and what the store held each time its action ran.
struct Screen {
    int level = 0;
    int score = 0;
    // The score the current level began with. Leaving or replaying the level goes back to it,
    // while score may have moved on.
    int startedScore = 0;
    std::vector<Entries> atAction;
};

// A fresh install with a survival level time of 45 seconds in the configuration.
class RunRules : public testing::Test {
  protected:
    void SetUp() override {
        ProgressStore::Use(&store_);
        // The 45 differs from the 30 that the restart test stores, so the test can tell which of
        // the two was used.
        Helper::LoadConfig(R"({"survivConfig": {"startedSeconds": 45, "level": {}},
                               "sparaConfig": {"level": {}}, "sudokuConfig": {"level": {}}})");
    }
    void TearDown() override { ProgressStore::Use(nullptr); }

    auto Action(Screen& screen) {
        // Holds the screen by reference and reads the fixture's store_, so the screen has to
        // outlive the action. A test that puts another store in use needs an action of its own.
        return [this, &screen] { screen.atAction.push_back(store_.Entries()); };
    }

    void StartGame(std::string_view game, Screen& screen) {
        Helper::Game::StartGame(game, screen.level, screen.score, screen.startedScore,
                                Action(screen));
    }
    // The screen's deferred win consequences mark the run as going on, then it goes on.
    void WinAndGoOn(std::string_view game, Screen& screen, int score) {
        screen.score = score;
        // Has to come before NextLevel, because the entries recorded in its action are expected to
        // hold the win flag already.
        Helper::Game::SetWin(game, true);
        Helper::Game::NextLevel(game, screen.startedScore, screen.level, screen.level, screen.score,
                                Action(screen));
    }

    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
};

TEST_F(RunRules, APairsRunBeginsAtLevelOneWith1000AndCarriesEachWonScoreIntoTheNextLevel) {
    Screen pairs;
    StartGame("spara", pairs);
    EXPECT_EQ(pairs.level, 1);
    EXPECT_EQ(pairs.score, 1000);
    EXPECT_EQ(pairs.startedScore, 1000);
    EXPECT_EQ(store_.Entries(), Entries{}) << "starting wrote something";

    WinAndGoOn("spara", pairs, 1350);
    EXPECT_EQ(pairs.level, 2);
    EXPECT_EQ(pairs.startedScore, 1350);
    // The level is stored before the action sets it up, with the best values.
    const Entries afterLevel1 = {{"spara_best_level", 2},
                                 {"spara_best_score", 1350},
                                 {"spara_level", 2},
                                 {"spara_score", 1350},
                                 {"spara_win", 1}};
    EXPECT_EQ(pairs.atAction.back(), afterLevel1);

    WinAndGoOn("spara", pairs, 1900);
    EXPECT_EQ(pairs.level, 3);
    EXPECT_EQ(pairs.startedScore, 1900);
    EXPECT_EQ(Helper::Game::GetLevel("spara"), 3);
    EXPECT_EQ(Helper::Game::GetScore("spara"), 1900);
    EXPECT_EQ(Helper::Game::GetBestLevel("spara"), 3);
    // One call from StartGame and two from NextLevel.
    EXPECT_EQ(pairs.atAction.size(), 3u) << "each operation calls its action once";

    // A new screen starts with zeros, so 3 and 1900 can only have come from the store.
    Screen nextVisit;
    StartGame("spara", nextVisit);
    EXPECT_EQ(nextVisit.level, 3);
    EXPECT_EQ(nextVisit.score, 1900);
    EXPECT_EQ(nextVisit.startedScore, 1900);
}

TEST_F(RunRules, LeavingDuringALevelResumesItWithTheScoreItBeganWith) {
    // Level 4 began with 3400; the player had reached 3900 and the time ran out, which ended
    // the run, before leaving from the pause menu.
    store_.SetInt("spara_level", 4);
    store_.SetInt("spara_score", 3400);
    // The 500 points above the starting score exist on the screen alone; the store still holds
    // 3400.
    Screen pairs{.level = 4, .score = 3900, .startedScore = 3400, .atAction = {}};

    // The win flag was not stored before, so the 1 among the entries is written by CloseGame.
    // Without it the next visit would begin again at level 1.
    Helper::Game::CloseGame("spara", pairs.startedScore, Action(pairs));
    EXPECT_EQ(pairs.atAction.back(),
              (Entries{{"spara_level", 4}, {"spara_score", 3400}, {"spara_win", 1}}));

    Screen nextVisit;
    StartGame("spara", nextVisit);
    EXPECT_EQ(nextVisit.level, 4);
    EXPECT_EQ(nextVisit.score, 3400);
    EXPECT_EQ(nextVisit.startedScore, 3400);
}

TEST_F(RunRules, WithoutARunInProgressAVisitBeginsANewRunAtLevelOne) {
    const struct {
        const char* game;
        int win;
        int level;
        // At win 0 a pairs run begins with 1000 and a survival run with 0, but sudoku is expected
        // to keep the stored 2500. That is why SetGameOver has to clear the sudoku score.
        int score;
    } cases[] = {
        {"spara", 0, 1, 1000}, {"surviv", 0, 1, 0},    {"sudoku", 0, 1, 2500},
        {"spara", 2, 1, 1000},  // only a stored 1 means a run is in progress
        {"spara", 1, 6, 2500}, {"surviv", 1, 6, 2500},
    };
    for (const auto& [game, win, level, score] : cases) {
        const std::string name = game;
        store_.SetInt(name + "_level", 6);
        store_.SetInt(name + "_score", 2500);
        store_.SetInt(name + "_win", win);
        // Taken after this case's values are set, since the keys of earlier cases stay in the
        // store. The comparison at the end shows that StartGame writes nothing, even when it
        // ignores the stored level 6.
        const Entries stored = store_.Entries();
        Screen screen;
        StartGame(game, screen);
        EXPECT_EQ(screen.level, level) << game << " win " << win;
        EXPECT_EQ(screen.score, score) << game << " win " << win;
        EXPECT_EQ(screen.startedScore, score) << game << " win " << win;
        EXPECT_EQ(store_.Entries(), stored) << game << " win " << win;
    }
}

TEST_F(RunRules, RestartingPlaysTheLevelAgainAndAfterALostRunBeginsTheStoredRunAnew) {
    const struct {
        const char* game;
        int win;
        // The score left on the screen. In a going run it returns to the 3400 the level began
        // with, while the stored 3900 stays as it is; after a lost run it is the game's starting
        // score, 1000 or 0.
        int score;
        Entries stored;
    } cases[] = {
        {"spara", 1, 3400, {{"spara_level", 4}, {"spara_score", 3900}, {"spara_win", 1}}},
        {"spara", 0, 1000, {{"spara_level", 1}, {"spara_score", 1000}, {"spara_win", 0}}},
        {"surviv",
         0,
         0,
         {{"surviv_level", 1},
          {"surviv_score", 0},
          {"surviv_started_seconds", 45},
          {"surviv_win", 0}}},
    };
    for (const auto& [game, win, score, stored] : cases) {
        platform::KeyValueStore store(platform::KeyValueStore::kInMemory);
        ProgressStore::Use(&store);
        const std::string name = game;
        store.SetInt(name + "_level", 4);
        store.SetInt(name + "_score", 3900);
        store.SetInt(name + "_win", win);
        if (name == "surviv") {
            // A changed level time, to show that a new survival run sets it back to the configured
            // 45.
            store.SetInt("surviv_started_seconds", 30);
        }
        Screen screen{.level = 4, .score = 3900, .startedScore = 3400, .atAction = {}};
        int actions = 0;
        Helper::Game::RestartGame(game, screen.score, screen.startedScore, [&] {
            // The checks sit inside the action, so they would be skipped if it never ran. The
            // counter rules that out and also catches a second call.
            ++actions;
            EXPECT_EQ(store.Entries(), stored) << game << " win " << win;
        });
        EXPECT_EQ(screen.score, score) << game << " win " << win;
        EXPECT_EQ(actions, 1);
    }
    // The store of the last case is gone by now, so the fixture's own is put back.
    ProgressStore::Use(&store_);
}

TEST_F(RunRules, SavingAfterWinningLevelSixStoresSevenAndRecordsSixAsTheBest) {
    // A lower record than the level won, so that the best level has to rise from 3 to 6. The
    // stored level is 6 + 1, the one to play next.
    store_.SetInt("spara_best_level", 3);
    store_.SetInt("spara_win", 1);
    platform::Scene scene;
    platform::GameObject& form = scene.CreateObject("Forms.SparaGame");

    Helper::Game::SaveResults("spara", 5200, 6, form);
    EXPECT_EQ(store_.Entries(), (Entries{{"spara_best_level", 6},
                                         {"spara_best_score", 5200},
                                         {"spara_level", 7},
                                         {"spara_score", 5200},
                                         {"spara_win", 1}}));
    // Saving also closes the game's form by switching the object off.
    EXPECT_FALSE(form.activeSelf());
}

TEST_F(RunRules, GameOverEndsTheRunAndClearsTheSudokuScoreOnly) {
    for (const std::string game : {"sudoku", "spara"}) {
        store_.SetInt(game + "_level", 9);
        store_.SetInt(game + "_score", 640);
        store_.SetInt(game + "_win", 1);
        // Two videos use up the allowance, so being allowed again below shows that the count was
        // reset.
        store_.SetInt("ViewRewardedVideo_" + game, 2);
        store_.SetInt("saveLevelWithKeys_" + game, 3);

        Helper::Game::SetGameOver(game);
        EXPECT_EQ(Helper::Game::GetLevel(game), 1) << game;
        EXPECT_EQ(Helper::Game::GetScore(game), game == "sudoku" ? 0 : 640) << game;
        EXPECT_FALSE(Helper::Game::GetWin(game)) << game;
        EXPECT_TRUE(Helper::Game::CanWatchRewardedVideo(game)) << game;
        // The save price is reset by the screens, with the run's other consequences.
        EXPECT_EQ(Helper::Game::GetPriceLevelSave(game), 8) << game;
    }
}

// The first ninth pays 50 % and each later one 5 points less: the third pays 40 %, which is 372 of
// 930. The eighth pays 15 %, with the half point dropped. The ninth pays nothing, although the
// steps alone would leave 10 %. For the large score, 50 times 100,000,000 is 5,000,000,000, more
// than 32 bits hold, so the product needs a wider type.
TEST(RunScoring, TheTimeBonusFallsByFivePercentANinthToNothingInTheNinth) {
    const struct {
        int spentTimePiece;
        int score;
        int bonus;
    } cases[] = {
        {1, 930, 465}, {3, 930, 372},
        {8, 930, 139},  // 15 % of 930 is 139.5
        {9, 930, 0},   {12, 930, 0},
        {1, 0, 0},     {1, 100'000'000, 50'000'000},  // no wrap past 32 bits
    };
    for (const auto& [piece, score, bonus] : cases) {
        EXPECT_EQ(Helper::Game::GetBonusScoreByTime(piece, score), bonus)
            << piece << " of " << score;
    }
}

TEST(RunScoring, TheErrorBonusGrowsAsFewerAttemptsAreLostButNeedsOneLost) {
    const struct {
        int score;
        // A fraction, not a percentage: 0.85f means 85 %.
        float draftPercent;
        int bonus;
    } cases[] = {
        {701, 2.0f / 3.0f, 176},  // 0.25 of 701 is 175.25, rounded up
        {1000, 0.85f, 50},        // the row above 0.8 pays 0.05
        {1000, 0.9f, 50},         // a share equal to a row's bound belongs to the row below
        {1000, 0.95f, 0},        {1000, 1.0f, 0}, {100, 0.75f, 20},        {1000, 0.1f, 500},
        {701, 0.0f, 0},          {701, -0.5f, 0}, {701, std::nanf(""), 0},
    };
    // Fractions of a point are rounded up here, unlike in the time bonus, but 20 % of 100 has to
    // stay 20. Zero, a negative share and NaN pay nothing; NaN needs care because its comparisons
    // with numbers are false.
    for (const auto& [score, share, bonus] : cases) {
        EXPECT_EQ(Helper::Game::GetBonusScoreWithoutDrafts(score, share), bonus)
            << share << " of " << score;
    }
}

TEST(RunScoring, TheResultWordFollowsTheNinthTheLevelWasWonIn) {
    LocalizationManager::LoadLocalization(R"({"levelComplete": [
        {"key": "Perfect", "value": "Perfect!"}, {"key": "Good", "value": "Well done!"},
        {"key": "NotBad", "value": "Not bad!"}]})",
                                          "Strings/en/strings");
    // The word returned is the localized value, not its key. Pieces up to 5 are perfect, 6 and 7
    // are good, and the rest falls to the last word, including 14 and 0, which lie outside the
    // nine.
    const std::pair<int, const char*> cases[] = {
        {1, "Perfect!"}, {5, "Perfect!"}, {6, "Well done!"}, {7, "Well done!"},
        {8, "Not bad!"}, {9, "Not bad!"}, {14, "Not bad!"},  {0, "Not bad!"}};
    for (const auto& [piece, word] : cases) {
        EXPECT_EQ(Helper::Game::GetWordResultByTime(piece), word) << piece;
    }

    // Loading replaces the earlier words. With no entry for the key the result is empty, not the
    // key itself.
    LocalizationManager::LoadLocalization(R"({"levelComplete": []})", "Strings/en/strings");
    platform::LogCapture log;
    EXPECT_EQ(Helper::Game::GetWordResultByTime(1), std::nullopt);
}

}  // namespace
}  // namespace trio
