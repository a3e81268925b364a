/*
 * Plays the survival screens with scripts and checks the form, level, rows and stored progress at
 * the end of each run. Tests about a finished level add steps to a stored winning or losing
 * script, while the pause, home and focus tests use InALevel, which stops the winning script
 * before its first tap on the background. The pause test also compares separate runs with each
 * other, which relies on equal scripts moving the row equally.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RunRepositoryScript;

// Each road starts from the first survival level won or lost from a fresh start (seed 1).
const char* const kSurvivalWon = "survival-win.script";
const char* const kSurvivalLost = "survival-fail.script";

// The first level on screen, its first row sliding.
testing_support::ScreenRun InALevel(const std::string& then) {
    // Everything before the first background tap only opens the level, so the steps in `then` meet
    // a row that has not been tapped.
    const std::string won = testing_support::RepositoryScript(kSurvivalWon);
    return testing_support::RunWholeScript(won.substr(0, won.find("tap background")) + then);
}

TEST(SurvivalRoads, NextAfterAWinCreditsTheLevelAndStartsTheNextOne) {
    const auto run = RunRepositoryScript(kSurvivalWon, "tap btnNext\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SurvivGame"}));
    EXPECT_EQ(run.state["survival"]["level"], 2);
    EXPECT_EQ(run.state["store"]["surviv_level"], 2);
    // A level begins with a single row, so one row here means that nothing of the won level's
    // stack was carried over.
    EXPECT_EQ(run.state["survival"]["rows"].size(), 1u);
}

TEST(SurvivalRoads, SaveAndExitLeadsToTheLobbyAndTheFragmentsGo) {
    const auto run = RunRepositoryScript(kSurvivalWon, "tap btnSaveAndExit\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Lobby"}));
    // The next level is already in the store on this road, without a tap on Next.
    EXPECT_EQ(run.state["store"]["surviv_level"], 2);
}

TEST(SurvivalRoads, ASaveForKeysStartsTheSameLevelAgainForTheirPrice) {
    const auto run = RunRepositoryScript(kSurvivalLost, "tap btnSaveMe\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SurvivGame"}));
    EXPECT_EQ(run.state["survival"]["level"], 1);
    EXPECT_EQ(run.state["survival"]["rows"].size(), 1u);
    EXPECT_EQ(run.state["store"]["balance"], 4);
}

TEST(SurvivalRoads, RestartAfterALossPlaysTheFirstLevel) {
    const auto run = RunRepositoryScript(kSurvivalLost, "tap btnRestart\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SurvivGame"}));
    EXPECT_EQ(run.state["survival"]["level"], 1);
    EXPECT_EQ(run.state["survival"]["rows"].size(), 1u);
}

TEST(SurvivalRoads, AnotherGameAfterALossLeadsToTheSelection) {
    const auto run = RunRepositoryScript(kSurvivalLost, "tap btnToSelectGame\nwait 0.5");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SelectGame"}));
    EXPECT_FALSE(run.state.contains("survival"));
}

TEST(SurvivalRoads, PauseStopsTheRowAndResumeMovesItOn) {
    // The row stands where it was paused however long the pause, and moves on after it.
    const auto brief = InALevel("wait 0.5\ntap btnToMenu\nwait 0.2\ntap btnResume");
    // Differs from the brief run only in the length of the pause, 2 s against 0.2 s, and both end
    // at the resume tap.
    const auto longer = InALevel("wait 0.5\ntap btnToMenu\nwait 2\ntap btnResume");
    const auto after = InALevel("wait 0.5\ntap btnToMenu\nwait 2\ntap btnResume\nwait 0.5");
    ASSERT_EQ(after.state["shown"], json::array({"Forms.SurvivGame"}));
    // The positions are compared exactly: any movement during the longer pause would set them
    // apart. The next check keeps a row that never moves from passing.
    EXPECT_EQ(brief.state["survival"]["rows"][0]["x"], longer.state["survival"]["rows"][0]["x"]);
    EXPECT_NE(longer.state["survival"]["rows"][0]["x"], after.state["survival"]["rows"][0]["x"]);
    EXPECT_EQ(after.state["timer"]["paused"], false);
}

TEST(SurvivalRoads, HomeFromThePauseMenuLeadsToTheLobby) {
    EXPECT_EQ(InALevel("tap btnToMenu\nwait 0.3\ntap btnToHome\nwait 0.3").state["shown"],
              json::array({"Forms.Lobby"}));
}

TEST(SurvivalRoads, ALostFocusPausesTheLevel) {
    EXPECT_EQ(InALevel("focus-lost\nwait 0.5\nfocus-gained\nwait 0.5").state["shown"],
              json::array({"Forms.PauseMenu"}));
}

}  // namespace
