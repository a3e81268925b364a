/*
 * Checks the rules of a card-pairing board without any scene: the random deal, the errors and
 * seconds a level allows, the score of each turn and the final score of a win. A turn is two calls
 * of Open, which take the score by reference and change it on the second card. Tests of the rules
 * replace the random deal with a known one, while the deal itself is checked over many seeds.
 */
#include "games/pairs/spara_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/scene/random.h"

namespace trio {
namespace {

// A 3 x 4 board at `level` with a fixed deal, so that the tests know which cards pair up: cards
// 2k and 2k + 1 hold kind k.
SparaLevel PairedBoard(int level, int errorLimit) {
    SparaLevel board(level, {errorLimit, {3, 4}});
    // The constructor has already dealt at random; the fixed order replaces that deal before a
    // card is opened.
    board.numbersSmiles = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    return board;
}

TEST(SparaDeal, EveryKindOfTheBoardLiesOnExactlyTwoCardsInRandomOrder) {
    std::set<std::vector<int>> deals;
    for (int seed = 1; seed <= 30; ++seed) {
        // Seeded before the board is made, because the constructor draws the deal.
        platform::Random::Seed(seed);
        const SparaLevel board(1, {3, {3, 4}});
        ASSERT_EQ(board.numbersSmiles.size(), 12u) << "seed " << seed;
        for (int kind = 0; kind < 6; ++kind) {
            EXPECT_EQ(std::count(board.numbersSmiles.begin(), board.numbersSmiles.end(), kind), 2)
                << "seed " << seed << ", kind " << kind;
        }
        deals.insert(board.numbersSmiles);
    }
    // Deals may coincide by chance, so fewer than 30 different ones are accepted.
    EXPECT_GT(deals.size(), 20u);
}

TEST(SparaDeal, AnOddBoardLeavesOnePlaceEmptyAndTheLargestUsesAllFifteenKinds) {
    // Fifteen places hold seven pairs, so 14 cards are dealt.
    EXPECT_EQ(SparaLevel(1, {3, {5, 3}}).numbersSmiles.size(), 14u);
    const std::vector<int> largest = SparaLevel::Deal(15);
    EXPECT_EQ(largest.size(), 30u);
    EXPECT_EQ(*std::max_element(largest.begin(), largest.end()), 14);
}

TEST(SparaLevelRules, TheEarlyLevelsAllowExtraErrorsAndExtraTime) {
    // With a base of 3 errors and 90 seconds, levels up to 5 get two more errors and levels 6 to
    // 11 one more. Ten more seconds are given at levels 1 and 2, five more up to level 5.
    const struct {
        int level;
        int errors;
        int seconds;
    } cases[] = {{1, 5, 100}, {2, 5, 100}, {3, 5, 95},  {5, 5, 95},
                 {6, 4, 90},  {11, 4, 90}, {12, 3, 90}, {40, 3, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(SparaLevel(c.level, {3, {3, 2}}).errors, c.errors);
        EXPECT_EQ(SparaLevel(c.level, {3, {3, 2}}).startedErrors, c.errors);
        EXPECT_EQ(SparaLevel::LevelSeconds(c.level, 90), c.seconds);
    }
}

TEST(SparaLevelRules, MatchesInARowScoreMoreAndMismatchesInARowCostLess) {
    SparaLevel board = PairedBoard(1, 3);
    int score = 1000;
    std::vector<int> moves;
    const auto turn = [&](int a, int b) {
        const int before = score;
        EXPECT_EQ(board.Open(a, score), SparaLevel::Turn::First);
        board.Open(b, score);
        moves.push_back(score - before);
    };
    // Level 1 starts with 3 + 2 = 5 errors. Cards 6 and 8 differ, and the first mismatch is free;
    // the next two cost 50 and 25. The last match earns 100 and not 150, since the mismatches
    // ended the run. Three mismatches leave 2 errors. That pair was opened as 7, then 6, so the
    // partner is 7.
    turn(0, 1);
    turn(2, 3);
    turn(4, 5);
    turn(6, 8);
    turn(6, 8);
    turn(8, 10);
    turn(7, 6);
    EXPECT_EQ(moves, (std::vector<int>{100, 150, 150, 0, -50, -25, 100}));
    EXPECT_EQ(board.countPair, 4);
    EXPECT_EQ(board.errors, 2);
    EXPECT_EQ(board.errorsDone, 3);
    EXPECT_EQ(board.lastPartner(), 7);
}

TEST(SparaLevelRules, ALongRunOfMismatchesCostsHalfAsMuchEachTimeDownToNothing) {
    // Integer halving drops the remainder: 25 gives 12, 3 gives 1, and 1 gives 0.
    const int costs[] = {0, 50, 25, 12, 6, 3, 1, 0, 0};
    for (int failSeries = 1; failSeries <= 9; ++failSeries) {
        EXPECT_EQ(SparaLevel::GetReceivedScore(0, failSeries), costs[failSeries - 1]) << failSeries;
    }
}

TEST(SparaLevelRules, SixMatchesWinAThreeByFourBoardAndTheLastErrorLosesIt) {
    SparaLevel won = PairedBoard(12, 3);
    int score = 0;
    for (int pair = 0; pair < 6; ++pair) {
        EXPECT_FALSE(won.Won());
        // The odd card is opened first, so a match does not depend on the order within a pair.
        won.Open(2 * pair + 1, score);
        EXPECT_EQ(won.Open(2 * pair, score), SparaLevel::Turn::Match);
    }
    EXPECT_TRUE(won.Won());

    // Level 12 adds no errors, so the third mismatch is the last. Cards 0 and 2 can be opened
    // again after each one.
    SparaLevel lost = PairedBoard(12, 3);
    for (int error = 0; error < 3; ++error) {
        EXPECT_FALSE(lost.Lost());
        lost.Open(0, score);
        EXPECT_EQ(lost.Open(2, score), SparaLevel::Turn::Mismatch);
    }
    EXPECT_TRUE(lost.Lost());
}

TEST(SparaWinScore, ACleanFastWinGainsHalfForTimeThenHalfOfTheWholeForErrors) {
    // 2000 + 1000 for the first ninth, then 50 % of 3000.
    EXPECT_EQ(SparaLevel::WinScore(2000, 1, 5, 5), 4500);
    // One error of five made: 80 % left, 45 %; no time bonus in the ninth ninth.
    EXPECT_EQ(SparaLevel::WinScore(1000, 9, 4, 5), 1450);
    // The third ninth adds 400 to 1000, and the 45 % is taken of that sum of 1400, not of the bare
    // score.
    EXPECT_EQ(SparaLevel::WinScore(1000, 3, 4, 5), 1400 + 630);
}

TEST(SparaWinScore, AScoreBeyondWhatTheProgressKeepsIsHeldAtItsEnd) {
    // Half for time and half for errors would give 2.25 billion, more than a signed 32-bit integer
    // holds.
    EXPECT_EQ(SparaLevel::WinScore(1'000'000'000, 1, 5, 5), 2'147'483'647);
}

TEST(SparaWinScore, TheErrorBonusFollowsTheTensOfPerCentOfErrorsLeft) {
    // Errors left of ten: the bonus in per cent.
    const int percents[] = {0, 0, 15, 20, 25, 30, 35, 40, 45, 50, 50};
    for (int left = 0; left <= 10; ++left) {
        // The ninth ninth adds nothing for time, so only the error bonus shows; one per cent of
        // 1000 is 10.
        EXPECT_EQ(SparaLevel::WinScore(1000, 9, left, 10), 1000 + 10 * percents[left]) << left;
    }
}

}  // namespace
}  // namespace trio
