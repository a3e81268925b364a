/*
 * Plays the survival game through the SurvivalScene fixture: Open starts a level, TapAt sets the
 * newest row's x and calls OnTapAction, and RunFor or RunUntilDone gives slides, fragments and
 * waits their frames. Results are read from the rows, the score, the sounds counted and the
 * progress stored through Helper::Game. Open sets neither the win series nor the seconds, so tests
 * that depend on them do, the seconds before Open. Rows count from 0, the eleventh being Row(10).
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

#include "core/smile.h"
#include "forms/ozpng_loader.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_rules.h"
#include "platform/input/input.h"
#include "platform/physics/sprite_piece_renderer.h"
#include "platform/ui/text.h"
#include "screens/pause_menu.h"
#include "survival_scene.h"

namespace trio {
namespace {

using Survival = SurvivalScene;

std::string ScoreLabel() {
    return SurvivGame::I->GetElement<platform::Text>("txtScoreCount").text();
}

class SurvivalAspects : public SurvivalScene,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    SurvivalAspects() : SurvivalScene(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

TEST_P(SurvivalAspects, ThePlayfieldSpansTheScreenFromItsLeftEdgeAndRowsEnterFromOutsideIt) {
    Open();
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. The playfield is 11 slots
    // high and a cell is as high as a slot, so five emoji make a row 5 cells wide.
    const auto corners = SurvivGame::I->GetObject("gameContainer").rectTransform()->WorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.5);
    EXPECT_NEAR(corners[2].x, ScreenWidth(), 0.5);
    EXPECT_NEAR(Cell(), (corners[1].y - corners[0].y) / 11, 1e-3);
    // Wholly outside one edge or the other, in the bottom slot.
    EXPECT_TRUE(X(0) == ScreenWidth() || X(0) + Width(0) == 0) << X(0);
    EXPECT_NEAR(RowRect(0).position().y, corners[0].y + Cell() / 2, 0.5);
    EXPECT_FLOAT_EQ(Width(0), 5 * Cell());
}

INSTANTIATE_TEST_SUITE_P(Screens, SurvivalAspects,
                         ::testing::Values(std::tuple{1080, 1920}, std::tuple{1080, 2340},
                                           std::tuple{1536, 2048}));

TEST_F(Survival, ATapWhileTheNewestRowIsPartlyOutsideDoesNothing) {
    Open();
    // One unit past the left edge, then one past the right. An ignored tap leaves the same row in
    // play, so the second try needs no new Open.
    for (const float outside : {-1.0f, ScreenWidth() - Width(0) + 1}) {
        SCOPED_TRACE(outside);
        SurvivGameProbe::SetDirection(game(), 1);
        TapAt(outside);
        EXPECT_EQ(RowCount(), 1u);
    }
    EXPECT_EQ(EffectCount("block_smiles"), 0u);
}

// The row is first placed wholly inside, or the tap would be ignored. With no row below to cut it
// against, it stays at 37 with its five emoji. The five further taps meet a second row still
// outside the screen, hence one sound.
TEST_F(Survival, TheFirstTapByKeyReleasesTheSecondRowOnlyAndCutsNothing) {
    Open();
    SetX(0, 37);
    platform::Input::TapKeyReleased();
    scene->RunFrame(kStep);
    platform::Input::BeginFrame();
    // Many taps in one frame: the second row is still coming in.
    for (int i = 0; i < 5; ++i) {
        game().OnTapAction();
    }
    ASSERT_EQ(RowCount(), 2u);
    EXPECT_FLOAT_EQ(X(0), 37);
    EXPECT_EQ(Kept(0), 5u);
    EXPECT_EQ(game().errors(), 0);
    EXPECT_EQ(EffectCount("block_smiles"), 1u);
}

// The overhang in cells is rounded to a whole number, halves going to the even one: 0.5 becomes 0
// and keeps all 3 emoji, 1.5 becomes 2 and keeps 1, and 2.5 also becomes 2. The sign only chooses
// the side. A tap that cuts counts as one error, even when two emoji go.
TEST_F(Survival, AnOverhangCutsWholeCellsWithHalvesToTheEvenNeighbourAndTheRowSlidesIntoLine) {
    const struct {
        float cells;
        std::size_t kept;
    } cases[] = {{0.5f, 3}, {1.5f, 1}, {2.5f, 1}, {-0.5f, 3}, {-1.5f, 1}, {-2.5f, 1}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.cells);
        Open(1, 3);
        TapAt(348);
        TapAt(348 + step.cells * Cell());
        EXPECT_EQ(Kept(1), step.kept);
        EXPECT_FLOAT_EQ(Width(1), static_cast<float>(step.kept) * Cell());
        EXPECT_EQ(game().errors(), step.kept < 3 ? 1 : 0);
        EXPECT_EQ(game().remainingSmiles(), static_cast<int>(step.kept));
        // The third row comes once the slide is over, so its arrival marks the moment to check
        // that row 1 is in line.
        ASSERT_TRUE(RunUntilDone([&] { return RowCount() == 3; }, 3));
        EXPECT_FLOAT_EQ(X(1), 348);
        EXPECT_EQ(Width(2), Width(1));
        game().gameObject().SetActive(false);
    }
}

TEST_F(Survival, ACutOnTheLeftKeepsTheEmojiLeftWhereTheyStoodAndShattersTheOthers) {
    Open();
    TapAt(300);
    // Losing two cells on the left moves the row's edge from 300 − 2 cells to 300, already in
    // line.
    SetX(1, 300 - 2 * Cell());
    const float keptAt = Row(1).Child(2).transform().position().x;
    game().OnTapAction();
    EXPECT_NEAR(Row(1).Child(2).transform().position().x, keptAt, 0.01);
    EXPECT_NEAR(X(1), 300, 0.01);
    EXPECT_FALSE(Row(1).Child(0).activeSelf());
    EXPECT_FALSE(Row(1).Child(1).activeSelf());
    scene->RunFrame(kStep);
    EXPECT_GT(game().LiveFragments(), 0);
    // Every piece is cut from the face of one of the two emoji cut off.
    std::set<const platform::Sprite*> faces;
    for (int i : {0, 1}) {
        const Emoji kind =
            Row(1).Child(static_cast<std::size_t>(i)).GetBehaviour<Smile>()->EmojiType;
        faces.insert(
            OZPNGLoader::LoadOZPNG(RowEmoji::kFacesContainer, static_cast<std::int32_t>(kind))
                .get());
    }
    std::set<const platform::Sprite*> cutFrom;
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
        if (const auto* piece = scene->Root(i).GetBehaviour<platform::SpritePieceRenderer>()) {
            cutFrom.insert(piece->sprite.get());
        }
    }
    // Sprites are compared by address, which relies on the loader handing out one shared sprite
    // per face. Two emoji of the same kind simply leave one element in both sets.
    EXPECT_EQ(cutFrom, faces);
    // The pieces of both emoji land on the divider with one sound.
    RunFor(1.5);
    EXPECT_EQ(EffectCount("bad_fall"), 1u);
    RunFor(2);
    EXPECT_EQ(game().LiveFragments(), 0);
}

TEST_F(Survival, ATapThatLeavesNothingLosesAtOnceWithoutTheSlide) {
    Open(1, 2);
    TapAt(0);
    TapAt(300);
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_EQ(Kept(1), 0u);
    EXPECT_EQ(walkingStopped, 1);
    ASSERT_TRUE(game().GameOverCommands);
    // Taps after the loss change nothing.
    game().OnTapAction();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(X(1), 300);
    EXPECT_EQ(EffectCount("block_smiles"), 2u);

    // The series is set to 2 just before, so that its return to 0 shows; GameOverCommands also
    // takes the row size from the 2 given to Open back to 5.
    Helper::Game::SetWinSeries(SurvivGame::GameName, 2);
    game().GameOverCommands();
    EXPECT_FALSE(Helper::Game::GetWin(SurvivGame::GameName));
    EXPECT_EQ(Helper::Game::SurvivGetStartedSmiles(), 5);
    EXPECT_EQ(Helper::Game::GetWinSeries(SurvivGame::GameName), 0);
}

// The overhang of 1.5 cells counts as 2 and leaves 3 of 5. Eleven taps sound: one for the first
// row, nine more in StackTo and the last; those during the slide and the wait are ignored. Rows
// score on entering, so 11 rows at 50 make 550, and the win adds nothing.
TEST_F(Survival, TheTopRowWithEmojiLeftAlwaysWinsAfterItsSlideWithStarsAndTwoSeconds) {
    Open();
    StackTo(11);
    TapAt(X(9) + 1.5f * Cell());
    EXPECT_EQ(Kept(10), 3u);
    // Taps during the slide change nothing.
    game().OnTapAction();
    ASSERT_TRUE(RunUntilDone([&] { return game().paused(); }, 3));
    EXPECT_FLOAT_EQ(X(10), X(9));
    EXPECT_TRUE(game().won());
    EXPECT_EQ(walkingStopped, 1);
    ASSERT_TRUE(game().GameWinCommands);
    EXPECT_EQ(scene->Find("/Star") != nullptr, true);
    const int score = game().score();
    RunFor(1.9);
    game().OnTapAction();
    EXPECT_FALSE(Shown(*LevelComplete::I));
    RunFor(0.2);
    EXPECT_TRUE(Shown(*LevelComplete::I));
    EXPECT_FALSE(Shown(*LevelFailed::I));
    EXPECT_EQ(game().score(), score);
    EXPECT_EQ(score, 11 * SurvivRules::RowPoints(1));
    EXPECT_EQ(EffectCount("block_smiles"), 11u);
}

TEST_F(Survival, TheWinsStarsGoWithTheGameWhenThePlayerSavesAndLeavesForTheLobby) {
    Open();
    StackTo(11);
    TapAt(X(9) + 1.5f * Cell());
    ASSERT_TRUE(RunUntilDone([&] { return Shown(*LevelComplete::I); }, 5));
    // The last wave flies over the level's outcome.
    ASSERT_NE(scene->Find("/Star"), nullptr);
    LevelComplete::I->OnClickSaveAndExit();
    scene->RunFrame(kStep);
    EXPECT_TRUE(Shown(*Lobby::I));
    EXPECT_EQ(scene->Find("/Star"), nullptr);
}

// Sizes are held between 1 and 5: 0 and −3 play as 1, 40 as 5.
TEST_F(Survival, AStoredRowSizeNoRowCanHaveIsPlayedAsTheNearestOne) {
    for (const auto& [stored, played] : {std::pair{0, 1}, {-3, 1}, {40, 5}}) {
        SCOPED_TRACE(stored);
        Open(1, stored);
        EXPECT_EQ(Kept(0), static_cast<std::size_t>(played));
        EXPECT_EQ(game().startedSmiles(), played);
        game().gameObject().SetActive(false);
    }
}

// A row's points are added as it enters, while the label leaves the newest row out: 50 against "0"
// at the start, 100 against "50" after one tap.
TEST_F(Survival, TheScoreLabelShowsTheScoreBeforeTheNewestRow) {
    Open();
    EXPECT_EQ(ScoreLabel(), "0");
    EXPECT_EQ(game().score(), 50);
    TapAt(100);
    EXPECT_EQ(ScoreLabel(), "50");
    EXPECT_EQ(game().score(), 100);
}

// With two wins already in the series, this one is the third. The clean run goes from 4 emoji and
// 40 s to 5 and 35; the other loses an emoji in its fifth row, ends at 3 and keeps its 40 s. Both
// return the series to 0.
TEST_F(Survival, ThreeCleanWinsGiveAnEmojiMoreAndFiveSecondsLessAndAWinWithErrorsAnEmojiLess) {
    const struct {
        bool clean;
        int smiles;
        int seconds;
    } cases[] = {{true, 5, 35}, {false, 3, 40}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.clean);
        Helper::Game::SetWinSeries(SurvivGame::GameName, 2);
        Helper::Game::SurvivSetStartedSeconds(40);
        Open(1, 4);
        StackTo(step.clean ? 11 : 5);
        if (!step.clean) {
            TapAt(X(3) + Cell());
            ASSERT_TRUE(RunUntilDone([&] { return RowCount() == 6; }, 3));
            StackTo(11);
        }
        TapAt(X(9));
        ASSERT_TRUE(RunUntilDone([&] { return Shown(*LevelComplete::I); }, 4));
        game().GameWinCommands();
        game().NextLevel();
        EXPECT_EQ(game().level(), 2);
        EXPECT_EQ(Helper::Game::SurvivGetStartedSmiles(), step.smiles);
        EXPECT_EQ(Helper::Game::SurvivGetStartedSeconds(), step.seconds);
        EXPECT_EQ(Helper::Game::GetWinSeries(SurvivGame::GameName), 0);
        EXPECT_EQ(Width(0), static_cast<float>(step.smiles) * Cell());
        // A level-complete screen left showing could end the next case's wait before its game was
        // won.
        LevelComplete::I->gameObject().SetActive(false);
        game().gameObject().SetActive(false);
    }
}

// Level 3 is opened with the win flag set, and the loss alone leaves it set; it is
// GameOverCommands that clears it.
TEST_F(Survival, TheCountdownRunningOutLosesAndLeavesTheEndOfTheRunToThePlayersChoice) {
    Helper::Game::SurvivSetStartedSeconds(2);
    Open(3);
    RunFor(2.1);
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(Helper::Game::GetWin(SurvivGame::GameName));
    ASSERT_TRUE(game().GameOverCommands);
    EXPECT_EQ(walkingStopped, 1);
    game().GameOverCommands();
    EXPECT_FALSE(Helper::Game::GetWin(SurvivGame::GameName));
}

TEST_F(Survival, TheBackKeyPausesAndStopsTheWalkingSoundAndTheFragmentsGoTheFrameAfter) {
    Open();
    EXPECT_EQ(walking, 1);
    TapAt(100);
    TapAt(100 + Cell());
    scene->RunFrame(kStep);
    // Without live fragments here, the zero at the end would prove nothing.
    ASSERT_GT(game().LiveFragments(), 0);
    platform::Input::BackReleased();
    scene->RunFrame(kStep);
    platform::Input::BeginFrame();
    EXPECT_TRUE(Shown(*PauseMenu::I));
    EXPECT_FALSE(Shown(game()));
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(timer().paused());
    EXPECT_EQ(PauseMenu::PreviousGame, &game());
    EXPECT_EQ(EffectCount("get_pause"), 1u);
    EXPECT_EQ(walkingStopped, 1);
    scene->RunFrame(kStep);
    EXPECT_EQ(game().LiveFragments(), 0);
}

}  // namespace
}  // namespace trio
