/*
 * Checks that pictures hidden behind a running game give up their memory and return in time. Each
 * test plays a script through the whole game without a window, and holds on to one picture while
 * stepping the run itself. The script writes a state file at the moment of interest; when that
 * file appears, the loop asks the texture whether it is still resident. The answers are kept in
 * variables outside the run's scope and judged once the run is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "forms/ozpng_loader.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

// The records' pictures go while a game shows, which leads nowhere near them, and come back as
// they were: the records look the same to the pixel before and after.
TEST(PicturesLetGoTest, APictureNoScreenShowsGoesAndComesBackAsItWas) {
    TempDir dir;
    const std::filesystem::path before = dir / "before.png";
    const std::filesystem::path after = dir / "after.png";
    const std::filesystem::path inGame = dir / "in-game.json";
    app::Options options;
    options.headless = true;
    // A fixed seed and a data directory of its own keep the run from depending on chance or on
    // earlier runs.
    options.seed = 1;
    options.dataDir = dir.path();
    // Visits the records, goes into a sudoku level and comes back to the records. The three
    // seconds in the game leave time for the picture to be let go before the state is written, and
    // the one second before each screenshot lets the screen settle, as the images must match
    // exactly.
    options.script = dir.Write("run.script",
                               "wait 2.1\n"
                               "wait-shown Forms.Lobby\n"
                               "tap btnRecords\n"
                               "wait-shown Forms.Results\n"
                               "wait 1\n"
                               "screenshot " +
                                   before.string() +
                                   "\n"
                                   "back\n"
                                   "wait-shown Forms.Lobby\n"
                                   "tap btnPlay\n"
                                   "wait-shown Forms.SelectGame\n"
                                   "tap btnSudoku\n"
                                   "wait-shown Forms.GameDescription\n"
                                   "tap btnStartGame\n"
                                   "wait 0.3\n"
                                   "tap btnStartGame\n"
                                   "wait-shown Forms.SudokuGame\n"
                                   "wait 3\n"
                                   "state " +
                                   inGame.string() +
                                   "\n"
                                   "tap btnToMenu\n"
                                   "wait-shown Forms.PauseMenu\n"
                                   "tap btnToHome\n"
                                   "wait-shown Forms.Lobby\n"
                                   "tap btnRecords\n"
                                   "wait-shown Forms.Results\n"
                                   "wait 1\n"
                                   "screenshot " +
                                   after.string() +
                                   "\n"
                                   "quit\n");
    testing_support::StartAsAFreshProcess();
    // Starts with the value that fails, so a run in which the loop never looks cannot pass.
    bool residentInGame = true;
    {
        app::GameRun run(options, app::BuildGameScene);
        // The records' rating button.
        const auto rating = trio::OZPNGLoader::LoadOZPNG("icons", 18);
        // Holding the picture does not keep its pixels: the object stays valid while its texture
        // may be let go, and that is what the loop asks about.
        ASSERT_NE(rating, nullptr);
        bool looked = false;
        while (run.Step()) {
            // The file's existence tells that the script has reached that command. Only the first
            // sighting counts, because later steps move on to screens that need the picture again.
            if (!looked && std::filesystem::exists(inGame)) {
                looked = true;
                residentInGame = rating->texture->Resident();
            }
        }
        ASSERT_TRUE(looked) << "the script reached the game";
        EXPECT_EQ(run.Finish(), 0);
    }
    // Cleared only after the scope has closed, when the run and its scene no longer exist.
    trio::Messanger::Clear();
    EXPECT_FALSE(residentInGame) << "its pixels and upload went while the game showed";
    ASSERT_TRUE(std::filesystem::exists(before));
    ASSERT_TRUE(std::filesystem::exists(after));
    // The contents are compared inside the assertion, so a difference does not print the bytes of
    // both images.
    EXPECT_TRUE(ReadFile(before) == ReadFile(after)) << "the records look as they did";
}

// The backdrop lies under every screen, and under the game's own opaque picture, which covers it
// all over once that is known (its pixels have been painted, here by a screenshot): it goes while
// the game shows, and is decoded ahead again as the pause menu opens, a tap away from the lobby,
// which shows it.
TEST(PicturesLetGoTest, TheBackdropACoveringGameHidesGoesAndComesBackAheadOfTheLobby) {
    TempDir dir;
    const std::filesystem::path inGame = dir / "in-game.json";
    const std::filesystem::path inPause = dir / "in-pause.json";
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.path();
    // The screenshot is taken before the wait, because the game's picture has to be painted before
    // it is known to cover everything. In the pause menu the state is written with no wait, so the
    // backdrop must be back as soon as the menu shows.
    options.script =
        dir.Write("run.script",
                  "wait 2.1\nwait-shown Forms.Lobby\ntap btnPlay\nwait-shown Forms.SelectGame\n"
                  "tap btnSudoku\nwait-shown Forms.GameDescription\ntap btnStartGame\nwait 0.3\n"
                  "tap btnStartGame\nwait-shown Forms.SudokuGame\nscreenshot " +
                      (dir / "game.png").string() + "\nwait 3\nstate " + inGame.string() +
                      "\ntap btnToMenu\nwait-shown Forms.PauseMenu\nstate " + inPause.string() +
                      "\ntap btnToHome\nwait-shown Forms.Lobby\nquit\n");
    testing_support::StartAsAFreshProcess();
    bool residentInGame = true;
    // The opposite start to the one above, since here a resident picture is the result wanted.
    bool residentInPause = false;
    {
        app::GameRun run(options, app::BuildGameScene);
        const auto backdrop = trio::OZPNGLoader::LoadOZPNG("backdrop", 0);
        ASSERT_NE(backdrop, nullptr);
        bool lookedInGame = false;
        bool lookedInPause = false;
        // Each file has a flag of its own, so each moment is sampled once, on the first step after
        // its file appears.
        while (run.Step()) {
            if (!lookedInGame && std::filesystem::exists(inGame)) {
                lookedInGame = true;
                residentInGame = backdrop->texture->Resident();
            }
            if (!lookedInPause && std::filesystem::exists(inPause)) {
                lookedInPause = true;
                residentInPause = backdrop->texture->Resident();
            }
        }
        // Both looks are required, as the values judged below mean nothing if the script stopped
        // on the way.
        ASSERT_TRUE(lookedInGame && lookedInPause) << "the script reached the pause menu";
        EXPECT_EQ(run.Finish(), 0);
    }
    trio::Messanger::Clear();
    EXPECT_FALSE(residentInGame) << "covered all over, it went while the game showed";
    EXPECT_TRUE(residentInPause) << "decoded ahead of the lobby a tap away";
}

}  // namespace
