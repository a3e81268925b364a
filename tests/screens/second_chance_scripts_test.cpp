#include <gtest/gtest.h>

#include <string>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RepositoryScript;
using testing_support::RunRepositoryScript;
using testing_support::RunScreens;

// The pairs game opened from the lobby; its tutorial slide is shown on the first visit only.
const std::string kOpenPairs =
    "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSpara\nwait 0.3\n"
    "tap btnStartGame\nwait-shown Forms.SparaGame\n";
const std::string kOpenSurvival =
    "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSurviv\nwait 0.3\n"
    "tap btnStartGame\nwait-shown Forms.SurvivGame\n";
const std::string kOpenPairsAgain =
    "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSpara\nwait-shown Forms.SparaGame\n";
// A level left to run out of time (the longest is two minutes).
const std::string kTimeOut = "wait-shown Forms.LevelFailed 200\n";

TEST(SecondChanceScripts, SaveAndExitAfterAWinGoesOnWithTheRunNextVisit) {
    const auto run = RunRepositoryScript(
        "pairs-win.script", "tap btnSaveAndExit\nwait-shown Forms.Lobby\n" + kOpenPairsAgain);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["pairs"]["level"], 2);
    EXPECT_EQ(run.state["pairs"]["score"], run.state["store"]["spara_score"]);
    EXPECT_GT(run.state["pairs"]["score"].get<int>(), 1000);
}

TEST(SecondChanceScripts, ASecondChanceAfterATimeOutReplaysThatLevelFromItsStartingScore) {
    for (const char* chance : {"tap btnSaveMe\n", ""}) {
        SCOPED_TRACE(*chance ? "keys" : "none");
        const auto run = RunRepositoryScript(
            "pairs-win.script", "tap btnNext\nwait 0.5\n" + kTimeOut + chance + "wait 0.1\n");
        ASSERT_EQ(run.exitStatus, 0);
        if (*chance) {
            EXPECT_EQ(run.state["shown"].front(), "Forms.SparaGame");
            EXPECT_EQ(run.state["pairs"]["level"], 2);
            EXPECT_EQ(run.state["pairs"]["score"], run.state["store"]["spara_score"]);
            EXPECT_EQ(run.state["store"]["balance"], 4);
        } else {
            EXPECT_EQ(run.state["shown"].front(), "Forms.LevelFailed");
            EXPECT_EQ(run.state["store"]["spara_win"], 1) << "the run goes on until given up";
        }
    }
}

// The first save of a run costs 1 key, the next 2; a time-out given up ends the run, and the next
// run's first save costs 1 again.
TEST(SecondChanceScripts, ATimeOutGivenUpEndsTheRunAsAnyLossDoes) {
    const struct {
        const char* game;
        std::string open;
    } games[] = {{"pairs", kOpenPairs}, {"survival", kOpenSurvival}};
    for (const auto& game : games) {
        SCOPED_TRACE(game.game);
        const auto run = RunScreens(game.open + kTimeOut + "tap btnSaveMe\nwait 0.5\n" + kTimeOut +
                                    "tap btnRestart\nwait 0.5\n" + kTimeOut);
        ASSERT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.TextOf("txtSaveMePrice"), "1");
    }
}

}  // namespace
