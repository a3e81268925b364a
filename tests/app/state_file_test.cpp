/*
 * Checks the "timer" member of what DescribeState reports for a live scene. One test shows and
 * hides three game screens in turn and expects an idle clock while one is shown. The other starts
 * the scene's own Timer on the sudoku bar and compares the reported clock with the bar's geometry
 * at half time and after the time is up.
 */
#include "app/state_file.h"

#include <gtest/gtest.h>

#include <string>

#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "support/game_scene_test.h"
#include "widgets/timer.h"

namespace app {
namespace {

using StateFile = testing_support::ScreenScene;

TEST_F(StateFile, ShowsTheLevelClockOnlyWhileAGameScreenIsShown) {
    EXPECT_FALSE(DescribeState(*scene, store).contains("timer")) << "the lobby";
    // The clock before Init has been called: paused, and with a null width rather than zero.
    const nlohmann::ordered_json idle = {
        {"seconds", 0}, {"spentTimePiece", 1}, {"paused", true}, {"width", nullptr}};
    for (trio::Form* game : std::initializer_list<trio::Form*>{
             trio::SudokuGame::I, trio::SparaGame::I, trio::SurvivGame::I}) {
        ASSERT_NE(game, nullptr);
        SCOPED_TRACE(game->gameObject().name());
        game->gameObject().SetActive(true);
        RunFor(0.05);
        EXPECT_EQ(DescribeState(*scene, store)["timer"], idle);
        // Hidden again before the next screen is shown, so that each round starts without a game
        // screen.
        game->gameObject().SetActive(false);
        RunFor(0.05);
        EXPECT_FALSE(DescribeState(*scene, store).contains("timer"));
    }
}

TEST_F(StateFile, FollowsTheSudokuBarAsTheSceneTimerEmptiesItFromItsRightEnd) {
    trio::SudokuGame& sudoku = *trio::SudokuGame::I;
    sudoku.gameObject().SetActive(true);
    RunFor(0.05);
    auto& image = sudoku.GetElement<platform::Image>("imgUnderMenuLine");
    platform::RectTransform& bar = image.rectTransform();
    // Width and left end are taken before Init, because the running timer shrinks the bar.
    const float full = bar.size().x;
    const float left = bar.WorldCorners()[0].x;
    ASSERT_GT(full, 0) << "the laid-out bar takes its width from its anchors";

    auto* timer = scene->Find("/Timer")->GetBehaviour<trio::Timer>();
    ASSERT_NE(timer, nullptr);
    int failed = 0;
    timer->Init(bar, image, 60, [&failed] { ++failed; });
    RunFor(30);

    const auto clock = DescribeState(*scene, store)["timer"];
    EXPECT_NEAR(clock["seconds"].get<float>(), 30, 1e-3);
    EXPECT_EQ(clock["spentTimePiece"], 5);
    EXPECT_EQ(clock["paused"], false);
    EXPECT_NEAR(clock["width"].get<float>(), full / 2, 0.05);
    EXPECT_NEAR(bar.WorldCorners()[0].x, left, 1e-3) << "the left end stays";

    // 30 + 30.1 seconds pass the 60 given to Init, so the callback has run once and the clock is
    // paused.
    RunFor(30.1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(DescribeState(*scene, store)["timer"]["paused"], true);
}

}  // namespace
}  // namespace app
