/*
 * Plays one sudoku level from the lobby to a win and one to a loss, and checks the result form
 * against the game's own state. The road tests start from these same two scripts, so a failure
 * here is the one to look at first.
 */
#include <gtest/gtest.h>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RunRepositoryScript;

TEST(SudokuScripts, ALevelPlayedFromTheLobbyIsWonByDragsAndShowsItsResult) {
    const auto run = RunRepositoryScript("sudoku-win.script");
    ASSERT_EQ(run.exitStatus, 0);
    // The result form lies over the game, which stays shown beneath it.
    EXPECT_EQ(run.state["shown"], json::array({"Forms.LevelComplete", "Forms.SudokuGame"}));
    const json& sudoku = run.state["sudoku"];
    EXPECT_EQ(sudoku["level"], 1);
    EXPECT_EQ(sudoku["attempts"], 3);
    // No cell of a won field may still hold -1.
    for (const json& row : sudoku["field"]) {
        for (const json& cell : row) {
            EXPECT_NE(cell, -1);
        }
    }
    EXPECT_EQ(run.TextOf("Level"), "1");
    // The expected text is built from the state, so the form must agree with the game whatever the
    // score is.
    EXPECT_EQ(run.TextOf("Score"), std::to_string(sudoku["score"].get<int>()) + " points");
    EXPECT_EQ(run.TextOf("Errors"), "0");
    EXPECT_EQ(run.TextOf("Time"), "Perfect!");
    EXPECT_EQ(run.state["store"]["sudoku_win"], 1);
    EXPECT_TRUE(run.state["errors"].empty()) << run.state["errors"];
}

TEST(SudokuScripts, ALevelPlayedFromTheLobbyIsLostByWrongDrops) {
    // Run in Russian, so the script must work whatever the language; the texts compared below read
    // the same in both.
    const auto run = RunRepositoryScript("sudoku-lose.script", "", "ru");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"], json::array({"Forms.LevelFailed", "Forms.SudokuGame"}));
    EXPECT_EQ(run.state["sudoku"]["attempts"], 0);
    EXPECT_EQ(run.state["timer"]["paused"], true);
    EXPECT_EQ(run.TextOf("txtAttemptsCount"), "x 0");
    EXPECT_EQ(run.TextOf("txtSaveMePrice"), "1");
    EXPECT_TRUE(run.state["errors"].empty()) << run.state["errors"];
}

}  // namespace
