/*
 * Follows the ways out of a won, lost or paused pairs level by running whole scripts and reading
 * the state at their end. A test appends its own taps to a stored script, or to the part of one
 * that leads into a level, so it depends on that script's outcome. The checks look at the screen
 * shown and at the values left in the level and in the store.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RunRepositoryScript;

// Each road starts from the first pairs level won or lost from a fresh start (seed 1).
const char* const kPairsWon = "pairs-win.script";
const char* const kPairsLost = "pairs-lose.script";

// The first level on screen, its faces turned down again.
testing_support::ScreenRun InALevel(const std::string& then) {
    // Keeps the winning script up to its first card tap and appends the given steps. If that text
    // were not found, the whole script would be kept and the steps would follow a win.
    const std::string won = testing_support::RepositoryScript(kPairsWon);
    return testing_support::RunWholeScript(won.substr(0, won.find("tap card")) + then);
}

TEST(PairsRoads, NextAfterAWinCreditsTheLevelAndDealsTheNextOne) {
    const auto run = RunRepositoryScript(kPairsWon, "tap btnNext\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SparaGame"}));
    EXPECT_EQ(run.state["pairs"]["level"], 2);
    EXPECT_EQ(run.state["store"]["spara_level"], 2);
    EXPECT_EQ(run.TextOf("txtCurrLevel"), "2");
}

TEST(PairsRoads, SaveAndExitLeadsToTheLobby) {
    const auto run = RunRepositoryScript(kPairsWon, "tap btnSaveAndExit\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Lobby"}));
    EXPECT_EQ(run.state["store"]["spara_level"], 2);
}

TEST(PairsRoads, ASaveForKeysDealsTheSameLevelAgainForTheirPrice) {
    const auto run = RunRepositoryScript(kPairsLost, "tap btnSaveMe\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SparaGame"}));
    EXPECT_EQ(run.state["pairs"]["level"], 1);
    // The errors are full again, so the level is dealt afresh and not resumed where it was lost.
    EXPECT_EQ(run.state["pairs"]["errors"], 4);
    EXPECT_EQ(run.state["store"]["balance"], 4);
}

TEST(PairsRoads, RestartAfterALossPlaysTheFirstLevel) {
    const auto run = RunRepositoryScript(kPairsLost, "tap btnRestart\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SparaGame"}));
    EXPECT_EQ(run.state["pairs"]["level"], 1);
    EXPECT_EQ(run.state["pairs"]["errors"], 4);
}

TEST(PairsRoads, AnotherGameAfterALossLeadsToTheSelection) {
    const auto run = RunRepositoryScript(kPairsLost, "tap btnToSelectGame\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SelectGame"}));
}

TEST(PairsRoads, PauseStopsTheClockAndResumeRunsItOn) {
    const auto run = InALevel("tap btnToMenu\nwait 2\ntap btnResume\nwait 0.5");
    ASSERT_EQ(run.state["shown"], json::array({"Forms.SparaGame"}));
    EXPECT_EQ(run.state["timer"]["paused"], false);
    // Half a second after the faces turned, a little more after resuming, nothing between.
    const double left = run.state["timer"]["seconds"].get<double>();
    // The bound is 98 seconds. The two seconds in the menu alone would bring the clock down to it,
    // so more than that left proves it stood still.
    EXPECT_GT(left, 90 + 10 - 2.0);
}

TEST(PairsRoads, HomeFromThePauseMenuLeadsToTheLobby) {
    EXPECT_EQ(InALevel("tap btnToMenu\nwait 0.3\ntap btnToHome\nwait 0.3").state["shown"],
              json::array({"Forms.Lobby"}));
}

TEST(PairsRoads, ALostFocusPausesTheLevel) {
    // Regaining the focus does not resume the level: the menu stays until the player leaves it.
    EXPECT_EQ(InALevel("focus-lost\nwait 0.5\nfocus-gained\nwait 0.5").state["shown"],
              json::array({"Forms.PauseMenu"}));
}

TEST(PairsRoads, SharingFromThePauseMenuPutsTheTextOnTheClipboard) {
    const auto run = InALevel("tap btnToMenu\nwait 0.3\ntap btnShare\nwait 0.3");
    EXPECT_TRUE(run.state["clipboard"].get<std::string>().starts_with("I can't put down"));
}

}  // namespace
