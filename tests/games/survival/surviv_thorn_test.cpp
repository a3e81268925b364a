/*
 * Checks the thorns on a level that has one in every slot above the first: which way rows come in,
 * when a thorn takes an emoji, and what that does to the level and to the one after it. Rows are
 * put at a chosen x and, where it matters, given a direction; the game's own frames then carry
 * them to the thorn.
 */
#include <gtest/gtest.h>

#include "core/smile.h"
#include "games/survival/surviv_game_probe.h"
#include "screens/level_complete.h"
#include "survival_scene.h"

namespace trio {
namespace {

// Level 20 has a thorn in every slot from 2 to 11.
constexpr int kThornsEverywhere = 20;

using Thorns = SurvivalScene;

TEST_F(Thorns, ARowInASlotWithAThornAlwaysComesFromTheRight) {
    Open(kThornsEverywhere);
    EXPECT_EQ(game().numbersRowThorns().size(), 10u);
    EXPECT_FLOAT_EQ(game().randSpeed(), 450);
    TapAt(300);
    // StackTo's steps done by hand, so that each newcomer can be examined while it still stands at
    // the screen's edge. Rows 2 to 10 are looked at.
    while (RowCount() < 11) {
        SCOPED_TRACE(RowCount());
        EXPECT_EQ(X(RowCount() - 1), ScreenWidth());
        EXPECT_EQ(game().randDirection(), -1);
        const std::size_t before = RowCount();
        TapAt(X(before - 2));
        RunFor(kStep);
        ASSERT_EQ(RowCount(), before + 1);
    }
}

TEST_F(Thorns, ARowPassesAThornGoingRightAndLosesItsLeftmostEmojiComingBack) {
    Open(kThornsEverywhere);
    TapAt(300);
    SetX(1, 0);
    SurvivGameProbe::SetDirection(game(), 1);
    RunFor(0.3);
    EXPECT_EQ(Kept(1), 5u);
    EXPECT_EQ(EffectCount("breaking_on_thorns"), 0u);

    SetX(1, 200);
    SurvivGameProbe::SetDirection(game(), -1);
    ASSERT_TRUE(RunUntilDone([&] { return Kept(1) == 4; }, 1));
    // The bite also turns the row around, and costs an emoji without a tap.
    EXPECT_EQ(EffectCount("breaking_on_thorns"), 1u);
    EXPECT_EQ(game().randDirection(), 1);
    EXPECT_EQ(game().remainingSmiles(), 4);
    EXPECT_FLOAT_EQ(Width(1), 4 * Cell());
    // The row's edge moved onto the emoji left, which kept their places on the screen.
    platform::GameObject& first = Row(1).Child(0);
    EXPECT_NEAR(first.transform().localPosition().x,
                Cell() / 2 + first.GetBehaviour<Smile>()->correct.x, 0.01);
    EXPECT_FALSE(game().paused());
}

TEST_F(Thorns, ARowOfOneEmojiOnAThornLosesTheLevel) {
    Open(kThornsEverywhere, 1);
    TapAt(300);
    // No direction is set: in a slot with a thorn the row already comes leftwards.
    SetX(1, 200);
    ASSERT_TRUE(RunUntilDone([&] { return game().paused(); }, 1));
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_TRUE(game().GameOverCommands);
    EXPECT_EQ(game().remainingSmiles(), 0);
    EXPECT_EQ(Kept(1), 0u);
}

TEST_F(Thorns, AfterACleanWinWithAnEmojiEatenTheNextLevelsRowsBeginWhole) {
    Open(kThornsEverywhere);
    TapAt(300);
    SetX(1, 200);
    SurvivGameProbe::SetDirection(game(), -1);
    ASSERT_TRUE(RunUntilDone([&] { return Kept(1) == 4; }, 1));
    // Stopped over the first row, the bitten one keeps all it has: no error.
    TapAt(X(0));
    ASSERT_TRUE(RunUntilDone([&] { return RowCount() == 3; }, 3));
    // StackTo taps each row as soon as it has come in, so the thorns get no time to bite again.
    StackTo(11);
    TapAt(X(9));
    ASSERT_TRUE(RunUntilDone([&] { return Shown(*LevelComplete::I); }, 4));
    EXPECT_EQ(game().errors(), 0);
    game().GameWinCommands();
    game().NextLevel();
    // Rows were down to 4 emoji; the next level begins from the 5 the run started with.
    EXPECT_EQ(game().remainingSmiles(), 5);
    EXPECT_FLOAT_EQ(Width(0), 5 * Cell());
}

}  // namespace
}  // namespace trio
