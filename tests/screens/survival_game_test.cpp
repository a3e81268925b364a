/*
 * Replays scripted play of the survival game and checks the state left at the end. One script wins
 * a level and the other loses it. Each run must exit with status 0 before its screens, rows, score
 * and timer are looked at.
 */
#include <gtest/gtest.h>

#include "screen_run.h"

namespace trio {
namespace {

using testing_support::RunRepositoryScript;
using testing_support::RunScreens;

TEST(SurvivalGame, TheStateDescribesTheLevelOnlyWhileItsScreenIsShown) {
    EXPECT_FALSE(RunScreens("wait 0.1").state.contains("survival"));
}

TEST(SurvivalGame, ALevelTappedByTheClockAloneIsWonWithEveryEmojiKept) {
    const auto run = RunRepositoryScript("survival-win.script");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"].front(), "Forms.LevelComplete");
    EXPECT_EQ(run.state["errors"], nlohmann::json::array());
    const auto& level = run.state["survival"];
    // Eleven rows of five emoji are 55, so the 550 points below come to ten an emoji and 50 a row,
    // which is also the label's gap of one row.
    ASSERT_EQ(level["rows"].size(), 11u);
    for (const auto& row : level["rows"]) {
        EXPECT_EQ(row["count"], 5);
        EXPECT_EQ(row["x"], level["rows"][0]["x"]);
    }
    EXPECT_EQ(level["score"], 550);
    // The completion screen shows the whole score; the game's label is one row behind it.
    EXPECT_EQ(run.TextOf("Score"), "550 points");
    EXPECT_EQ(run.TextOf("Errors"), "0");
    EXPECT_EQ(run.TextOf("txtScoreCount"), "500");
    EXPECT_EQ(level["fragments"], 0);
}

TEST(SurvivalGame, ALevelWhoseRowsAreStoppedFarOffIsLost) {
    const auto run = RunRepositoryScript("survival-fail.script");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"].front(), "Forms.LevelFailed");
    EXPECT_EQ(run.state["errors"], nlohmann::json::array());
    const auto& rows = run.state["survival"]["rows"];
    // The size is asserted first because the next lines index up to rows[2]. The counts shrink to
    // 2 and then to 0, and the level is lost with the empty row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]["count"], 2);
    EXPECT_EQ(rows[2]["count"], 0);
    // The lost row's emoji are shattering.
    EXPECT_GT(run.state["survival"]["fragments"], 0);
    EXPECT_EQ(run.state["timer"]["paused"], true);
}

}  // namespace
}  // namespace trio
