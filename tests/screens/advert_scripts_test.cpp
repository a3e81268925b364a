/*
 * Runs whole game scripts that involve adverts and checks the state they leave: the screens shown,
 * the stored values and each kind of advert. The scripts come from the repository, some with lines
 * added by the test. An added state line writes the state of that moment to a temporary file,
 * which is read after the run, so one run can be checked at two points.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RepositoryScript;
using testing_support::RunRepositoryScript;
using testing_support::RunWholeScript;

TEST(AdvertScripts, AVideoWatchedToItsEndPlaysTheLostLevelAgainForFree) {
    const auto run = RunRepositoryScript("sudoku-free-save-watched.script");
    ASSERT_EQ(run.exitStatus, 0);
    // The failure screen is gone and the game is back on level 1 with 3 attempts.
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SudokuGame"}));
    EXPECT_EQ(run.state["store"]["ViewRewardedVideo_sudoku"], 1);
    EXPECT_EQ(run.state["sudoku"]["level"], 1);
    EXPECT_EQ(run.state["sudoku"]["attempts"], 3);
    EXPECT_EQ(run.state["ads"]["banner"], "shown");
    EXPECT_EQ(run.state["errors"], json::array());
}

// The state written by a `state` line in the middle of a run.
json StateAt(const std::filesystem::path& path) {
    // Callers check the exit status first, so the file is read only after a run that succeeded.
    return json::parse(testing_support::ReadFile(path));
}

TEST(AdvertScripts, AVideoClosedBeforeItsEndGrantsNothingAndTheScreenWorksAgain) {
    const testing_support::TempDir dir;
    const auto closedPath = dir / "closed.json";
    // The state is written before the tap, while the failure screen is still up. The tap then
    // shows that its buttons answer.
    const auto run =
        RunRepositoryScript("sudoku-free-save-closed.script",
                            "state " + closedPath.string() + "\ntap btnToSelectGame\nwait 0.3");
    ASSERT_EQ(run.exitStatus, 0);
    const json closed = StateAt(closedPath);
    EXPECT_EQ(closed["shown"], json::array({"Forms.LevelFailed", "Forms.SudokuGame"}));
    EXPECT_FALSE(closed["store"].contains("ViewRewardedVideo_sudoku"));
    EXPECT_EQ(closed["ads"]["rewarded"], "none");
    // The failure screen's buttons work again.
    EXPECT_EQ(run.state["shown"], json::array({"Forms.SelectGame"}));
}

TEST(AdvertScripts, TheThirdWinBringsTheInterstitialWithTheMusicResting) {
    const testing_support::TempDir dir;
    const auto duringPath = dir / "during.json";
    std::string script = RepositoryScript("sudoku-interstitial.script");
    // The new lines go in just before the advert is closed, so they run while it covers the
    // screen. The check below guards insert, which throws when given npos.
    const auto at = script.find("tap adInterstitialClose");
    ASSERT_NE(at, std::string::npos);
    // A tap meant for the completion screen lands on the advert.
    script.insert(at, "tap btnRestart\nwait 0.3\nstate " + duringPath.string() + "\n");
    const auto run = RunWholeScript(script);
    ASSERT_EQ(run.exitStatus, 0);
    const json during = StateAt(duringPath);
    EXPECT_EQ(during["shown"],
              json::array({"adInterstitial", "Forms.LevelComplete", "Forms.SudokuGame"}));
    EXPECT_EQ(during["ads"]["interstitial"], "showing");
    EXPECT_EQ(during["store"]["music_active"], 0);
    EXPECT_EQ(during["store"]["sudoku_level"], 3);

    EXPECT_EQ(run.state["shown"], json::array({"Forms.LevelComplete", "Forms.SudokuGame"}));
    EXPECT_EQ(run.state["ads"]["interstitial"], "none");
    EXPECT_EQ(run.state["store"]["music_active"], 1);
    // The same 3 as during the advert: neither the tap on btnRestart nor closing the advert moves
    // the level.
    EXPECT_EQ(run.state["store"]["sudoku_level"], 3);
}

TEST(AdvertScripts, WithoutAdvertsNothingLoadsAndTheFreeSaveStaysOutOfReach) {
    app::Options options;
    // The script waits 5 before the tap, which leaves time for an advert to load if one were going
    // to. The failure screen must still be there afterwards.
    options.noAds = true;
    const auto run = RunWholeScript(
        RepositoryScript("sudoku-lose.script") + "\nwait 5\ntap btnFreeSaveMe\nwait 1", options);
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"], json::array({"Forms.LevelFailed", "Forms.SudokuGame"}));
    EXPECT_EQ(run.state["ads"],
              json({{"banner", "none"}, {"interstitial", "none"}, {"rewarded", "none"}}));
}

}  // namespace
