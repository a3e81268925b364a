/*
 * Plays the sudoku screens with scripts of taps, drags and waits, and checks the state each run
 * ends in: the form shown, the level, the stored progress and the timer. The tests that begin from
 * a finished level name a stored script and add their own steps to it through RunRepositoryScript.
 * The pause, back-key, focus and sharing tests cut the winning script short with ScriptInALevel
 * and give the whole text to RunWholeScript.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RunRepositoryScript;

// Each road starts from a level of the sudoku won or lost from a fresh start (seed 1).
const char* const kSudokuWon = "sudoku-win.script";
const char* const kSudokuLost = "sudoku-lose.script";

TEST(SudokuRoads, NextAfterAWinCreditsTheLevelAndStartsTheNextOne) {
    const auto run = RunRepositoryScript(kSudokuWon, "tap btnNext\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SudokuGame"}));
    EXPECT_EQ(run.state["sudoku"]["level"], 2);
    EXPECT_EQ(run.state["store"]["sudoku_level"], 2);
    // The stored score is compared with the live one, not with a number, so the test holds
    // whatever the win is worth.
    EXPECT_EQ(run.state["store"]["sudoku_score"], run.state["sudoku"]["score"]);
    EXPECT_EQ(run.TextOf("txtCurrLevel"), "2");
    EXPECT_EQ(run.state["timer"]["paused"], false);
}

TEST(SudokuRoads, SaveAndExitKeepsTheGameInProgressWithoutTheWinsCredit) {
    const auto run = RunRepositoryScript(kSudokuWon, "tap btnSaveAndExit\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Lobby"}));
    EXPECT_EQ(run.state["store"]["sudoku_win"], 1);
    // Next writes sudoku_level as 2, while here the key is absent although the win is counted. It
    // is looked for with contains because operator[] on a const json object must not be given a
    // missing key.
    EXPECT_FALSE(run.state["store"].contains("sudoku_level"));
}

TEST(SudokuRoads, RestartAfterAWinPlaysTheLevelAgainFromTheStoredProgress) {
    const auto run = RunRepositoryScript(kSudokuWon, "tap btnRestart\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SudokuGame"}));
    EXPECT_EQ(run.state["sudoku"]["level"], 1);
    EXPECT_EQ(run.state["sudoku"]["score"], 0);
    EXPECT_EQ(run.state["sudoku"]["attempts"], 3);
}

TEST(SudokuRoads, ASaveForKeysPlaysTheSameLevelAgainForTheirPrice) {
    const auto run = RunRepositoryScript(kSudokuLost, "tap btnSaveMe\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SudokuGame"}));
    EXPECT_EQ(run.state["sudoku"]["level"], 1);
    EXPECT_EQ(run.state["sudoku"]["attempts"], 3);
    // The first save of a run costs 1 key, which leaves 4.
    EXPECT_EQ(run.state["store"]["balance"], 4);
    // The next save of the run costs twice as much.
    const auto again = RunRepositoryScript(
        kSudokuLost, "tap btnSaveMe\nwait 0.5\n" +
                         std::string("drag Emoji1 matrix13 0.3\nwait 0.2\n") +
                         "drag Emoji1 matrix13 0.3\nwait 0.2\ndrag Emoji1 matrix13 0.3\n" +
                         "wait-shown Forms.LevelFailed 3");
    // The script repeats one drag three times, as many as the attempts given back, then waits for
    // the second failure, whose form shows the new price.
    EXPECT_EQ(again.TextOf("txtSaveMePrice"), "2");
}

TEST(SudokuRoads, RestartAfterALossEndsTheRunAndPlaysTheFirstLevel) {
    const auto run = RunRepositoryScript(kSudokuLost, "tap btnRestart\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SudokuGame"}));
    EXPECT_EQ(run.state["sudoku"]["level"], 1);
    EXPECT_EQ(run.state["sudoku"]["attempts"], 3);
    EXPECT_EQ(run.state["store"]["sudoku_win"], 0);
}

TEST(SudokuRoads, AnotherGameAfterALossLeadsToTheSelection) {
    const auto run = RunRepositoryScript(kSudokuLost, "tap btnToSelectGame\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SelectGame"}));
    // The whole "sudoku" object is absent once the game is left, not merely reset.
    EXPECT_FALSE(run.state.contains("sudoku"));
}

// The first level on screen, from a fresh start.
std::string ScriptInALevel(const std::string& then) {
    // Cuts just before the first drag, so the steps that open the level stay. Without a "drag " in
    // the script, find would give npos and substr would keep all of it.
    const std::string won = testing_support::RepositoryScript(kSudokuWon);
    return won.substr(0, won.find("drag ")) + then;
}

TEST(SudokuRoads, PauseStopsTheClockAndResumeRunsItOn) {
    const auto paused = testing_support::RunWholeScript(ScriptInALevel("tap btnToMenu\nwait 1"));
    EXPECT_EQ(paused.state["shown"], json::array({"Forms.PauseMenu"}));
    const auto resumed = testing_support::RunWholeScript(
        ScriptInALevel("tap btnToMenu\nwait 1\ntap btnResume\nwait 1"));
    EXPECT_EQ(resumed.state["shown"], json::array({"Forms.SudokuGame"}));
    EXPECT_EQ(resumed.state["timer"]["paused"], false);
    // A second of play, nearly, was spent either side of the pause; none during it.
    const double spent = 120 - resumed.state["timer"]["seconds"].get<double>();
    // More than 1 shows that the clock ran again after resuming. Had it also run during the paused
    // second, the total would be nearly 3 and break the upper bound.
    EXPECT_GT(spent, 1.0);
    EXPECT_LT(spent, 2.0);
}

TEST(SudokuRoads, TheBackKeyPausesAndResumes) {
    // Checked in a run of its own, since the second run would also end on the game form if the key
    // did nothing.
    EXPECT_EQ(testing_support::RunWholeScript(ScriptInALevel("back\nwait 0.3")).state["shown"],
              json::array({"Forms.PauseMenu"}));
    EXPECT_EQ(testing_support::RunWholeScript(ScriptInALevel("back\nwait 0.3\nback\nwait 0.3"))
                  .state["shown"],
              json::array({"Forms.SudokuGame"}));
}

TEST(SudokuRoads, HomeFromThePauseMenuLeavesTheLevelAsItWas) {
    const auto run = testing_support::RunWholeScript(
        ScriptInALevel("tap btnToMenu\nwait 0.3\ntap btnToHome\nwait 0.3"));
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Lobby"}));
    // A loss followed by a restart stores 0 here, so a missing key means that neither result was
    // recorded.
    EXPECT_FALSE(run.state["store"].contains("sudoku_win"));
}

TEST(SudokuRoads, ALostFocusPausesTheLevelUntilThePlayerResumes) {
    const auto paused = testing_support::RunWholeScript(
        ScriptInALevel("focus-lost\nwait 2\nfocus-gained\nwait 0.5"));
    EXPECT_EQ(paused.state["shown"], json::array({"Forms.PauseMenu"}));
    const auto resumed = testing_support::RunWholeScript(
        ScriptInALevel("focus-lost\nwait 2\nfocus-gained\nwait 0.5\ntap btnResume\nwait 0.2"));
    ASSERT_EQ(resumed.state["shown"], json::array({"Forms.SudokuGame"}));
    // Half a second of play before the focus went, a fifth after resuming, nothing between.
    const double spent = 120 - resumed.state["timer"]["seconds"].get<double>();
    // Play adds up to 0.5 + 0.2 = 0.7 s. Counting the half second after the focus returned would
    // give 1.2, and the two seconds without it 2.7.
    EXPECT_LT(spent, 1.0);
}

TEST(SudokuRoads, SharingFromThePauseMenuPutsTheTextAndTheLinkOnTheClipboard) {
    const auto run = testing_support::RunWholeScript(
        ScriptInALevel("tap btnToMenu\nwait 0.3\ntap btnShare\nwait 0.3"));
    const std::string clipboard = run.state["clipboard"];
    EXPECT_TRUE(clipboard.starts_with("I can't put down Emoji Trio!")) << clipboard;
    EXPECT_NE(clipboard.find("\r\nhttps://"), std::string::npos) << clipboard;
    EXPECT_EQ(run.state["notice"], "Copied: paste it to a friend");
}

}  // namespace
