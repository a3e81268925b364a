/*
 * Plays text scripts of taps, keys and controller buttons through the whole app and checks, in the
 * JSON state it writes, where the focus stands and what a press does. A script has one command a
 * line: the three prefixes below lead from the lobby into a game, and the tests append their own
 * lines to them. A `state` command in the middle of a script saves a snapshot into a temporary
 * folder, while the state at the end comes back with the run. Checks are made after the run has
 * ended, so a script must hold its snapshots and waits beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RepositoryScript;
using testing_support::RunScreens;
using testing_support::RunWholeScript;
using testing_support::TempDir;

// The limit on the stops that a round records. It must be no less than the longest expected order,
// or that order is cut short and the comparison fails. The sudoku's order below has exactly 12
// entries, so there the limit ends the round, and the test does not tell what the thirteenth stop
// is.
constexpr int kMostButtons = 12;

// Each of the three prefixes ends with a newline, so a test can append its next command directly.
const std::string kToSudoku =
    "tap btnPlay\nwait 0.3\ntap btnSudoku\nwait 0.3\ntap btnStartGame\nwait 0.3\n"
    "tap btnStartGame\nwait-shown Forms.SudokuGame\nwait 0.5\n";
const std::string kToPairs =
    "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSpara\nwait-shown Forms.GameDescription\n"
    "tap btnStartGame\nwait-shown Forms.SparaGame\nwait 3\n";
const std::string kToSurvival =
    "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSurviv\nwait-shown Forms.GameDescription\n"
    "tap btnStartGame\nwait-shown Forms.SurvivGame\nwait 0.5\n";

// The focus as a screen shows it, then after each Tab until it comes round to where it began:
// the screen's whole focus order from its first focus. The first Tab only shows the ring.
std::vector<std::string> FocusRound(const std::string& toScreen) {
    // The snapshots are read after the run, so the folder has to live until the end of the
    // function.
    TempDir dir;
    // The Tab at the end spends the press that only shows the ring, so snapshot 0 still holds the
    // first focus.
    std::string script = "wait 2.1\n" + toScreen + "wait 0.1\nkey Tab\n";
    // The script cannot react to what it meets, so it takes all 12 snapshots even for a short
    // round. Snapshot i is taken after i moves: in the lobby 0 to 2 hold btnPlay, btnMenu and
    // btnRecords, and 3 holds btnPlay again.
    for (int i = 0; i < kMostButtons; ++i) {
        script += "state " + (dir / (std::to_string(i) + ".json")).string() + "\nkey Tab\n";
    }
    const auto run = RunWholeScript(script);
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_EQ(run.exitStatus, 0);
    std::vector<std::string> round;
    for (int i = 0; i < kMostButtons; ++i) {
        const json focus = json::parse(ReadFile(dir / (std::to_string(i) + ".json")))["focus"];
        // A missing focus becomes the word null. On the survival screen snapshot 1 then equals
        // snapshot 0, and the round is that one word.
        const std::string name = focus.is_null() ? "null" : focus.get<std::string>();
        // The round closes on its first stop and on no other. A cycle that left the first stop out
        // would run on to the limit.
        if (!round.empty() && name == round.front()) {
            break;
        }
        round.push_back(name);
    }
    return round;
}

TEST(FocusKeys, EachScreenStartsOnItsMainActionAndTabGoesRoundItsButtonsInReadingOrder) {
    const struct {
        const char* screen;
        // Leads from the lobby to the screen, so it is empty for the lobby itself. FocusRound
        // plays it in a run of its own for each row.
        std::string toScreen;
        std::vector<std::string> order;
    } screens[] = {
        {"lobby", "", {"btnPlay", "btnMenu", "btnRecords"}},
        {"game selection",
         "tap btnPlay\nwait-shown Forms.SelectGame\n",
         {"btnSudoku", "btnSpara", "btnSurviv", "btnMenu", "btnMoreGames"}},
        {"game description",
         "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSudoku\n"
         "wait-shown Forms.GameDescription\n",
         {"btnStartGame"}},
        {"results",
         "tap btnRecords\nwait-shown Forms.Results\n",
         {"btnToHome", "btnSudokuRating", "btnSparaRating", "btnSurvivRating"}},
        {"settings menu",
         "tap btnMenu\nwait-shown Forms.Menu\n",
         {"btnBack", "btnMusicRow", "btnEffectsRow", "btnLanguageRow", "btnTutorialRow",
          "btnShareRow", "btnToHome"}},
        {"pause menu",
         kToSudoku + "tap btnToMenu\nwait-shown Forms.PauseMenu\n",
         {"btnResume", "btnToHome", "btnRestart", "btnShare", "btnMusic", "btnEffects"}},
        {"level complete",
         RepositoryScript("sudoku-win.script") + "\nwait 0.5\n",
         {"btnNext", "btnSaveAndExit", "btnRestart"}},
        // A rewarded video has loaded by then: the free save is offered.
        {"level failed",
         RepositoryScript("sudoku-lose.script") + "\nwait 0.5\n",
         {"btnSaveMe", "btnFreeSaveMe", "btnRestart", "btnToSelectGame"}},
        {"sudoku",
         kToSudoku,
         {"matrix11", "matrix12", "matrix13", "matrix14", "matrix21", "matrix22", "matrix23",
          "matrix24", "matrix31", "matrix32", "matrix33", "matrix34"}},
        {"pairs", kToPairs, {"card0", "card1", "card2", "card3", "card4", "card5"}},
        {"survival", kToSurvival, {"null"}},
    };
    for (const auto& [screen, toScreen, order] : screens) {
        SCOPED_TRACE(screen);
        // Comparing whole vectors checks the first focus and the order together, and below the
        // limit also that no further stop comes before the round closes.
        EXPECT_EQ(FocusRound(toScreen), order);
    }
}

// What a player sees of the sudoku's board, with the focus.
json BoardOf(const json& state) {
    const json& sudoku = state["sudoku"];
    return json{sudoku["field"], sudoku["attempts"], sudoku["score"], sudoku["cursor"],
                state["focus"]};
}

TEST(FocusKeys, ANumberKeyDropsOnTheCursorsCellJudgedExactlyAsADragThere) {
    // The seed's first board gives the top-left cell and leaves the third of the top row free,
    // where the fourth emoji is right and the first wrong. The first arrow only shows the ring.
    const struct {
        const char* drop;
        std::string drag;
        // The digit key must be the last command, because the drag's run keeps what stands before
        // the last "key " and puts the drag in its place. For "right" that leaves the three
        // arrows, one to show the ring and two to go from matrix11 to matrix13. For the filled
        // cell rfind returns 0, so nothing is left before the drag.
        std::string keys;
    } drops[] = {
        {"right", "drag Emoji4 matrix13 0.3\n", "key Right\nkey Right\nkey Right\nkey 4\n"},
        {"wrong", "drag Emoji1 matrix13 0.3\n", "key Right\nkey Right\nkey Right\nkey 1\n"},
        {"on a filled cell", "drag Emoji1 matrix11 0.3\n", "key 1\n"},
    };
    for (const auto& [drop, drag, keys] : drops) {
        SCOPED_TRACE(drop);
        // The drag leaves the cursor and the focus where the keys put them.
        const auto dragged = RunScreens(kToSudoku + keys.substr(0, keys.rfind("key ")) +
                                        "wait 0.1\n" + drag + "wait 0.5\n");
        const auto pressed = RunScreens(kToSudoku + keys + "wait 0.5\n");
        ASSERT_EQ(dragged.exitStatus, 0);
        ASSERT_EQ(pressed.exitStatus, 0);
        EXPECT_EQ(BoardOf(pressed.state), BoardOf(dragged.state));
        EXPECT_EQ(pressed.state["errors"], json::array());
    }
    // The loop shows that a key and a drag agree on a filled cell, but not that they do nothing
    // there. This compares the key with a board left alone: neither the field nor the attempts may
    // change.
    const auto untouched = RunScreens(kToSudoku + "wait 0.5\n");
    const auto filled = RunScreens(kToSudoku + "key 1\nwait 0.5\n");
    EXPECT_EQ(filled.state["sudoku"]["field"], untouched.state["sudoku"]["field"]);
    EXPECT_EQ(filled.state["sudoku"]["attempts"], untouched.state["sudoku"]["attempts"]);
}

TEST(FocusKeys, NoGameTakesAKeyWhileAScreenIsShownOverIt) {
    const char* overlays[] = {"Forms.LevelComplete", "Forms.LevelFailed", "Forms.PauseMenu",
                              "Forms.GameDescription", "Forms.Menu"};
    for (const char* overlay : overlays) {
        SCOPED_TRACE(overlay);
        TempDir dir;
        const auto before = dir / "before.json";
        // The wait lets the covering screen settle before the snapshot, so a later difference can
        // come from the keys alone.
        const std::string cover = std::string("show ") + overlay + "\nwait 0.1\n";
        const auto sudoku = RunScreens(kToSudoku + cover + "state " + before.string() +
                                       "\nkey Right\nkey Down\nkey 4\nkey 1\nwait 0.2\n");
        ASSERT_EQ(sudoku.exitStatus, 0);
        // The same run is compared before and after the keys. The arrows would move the cursor,
        // and the two digits would try to fill a cell.
        const json was = json::parse(ReadFile(before));
        EXPECT_EQ(sudoku.state["sudoku"]["field"], was["sudoku"]["field"]);
        EXPECT_EQ(sudoku.state["sudoku"]["cursor"], json::array({0, 0}));
        // The front entry is the topmost screen. It must still be the covering one, so the keys
        // did not close it either.
        EXPECT_EQ(sudoku.state["shown"].front(), overlay);
    }
    // The cards are kept from the keys by the same rule; two screens over them stand for all.
    for (const char* overlay : {"Forms.PauseMenu", "Forms.LevelComplete"}) {
        SCOPED_TRACE(overlay);
        const auto pairs = RunScreens(kToPairs + "show " + overlay +
                                      "\nwait 0.1\nkey Right\nkey Down\nwait 0.1\n");
        ASSERT_EQ(pairs.exitStatus, 0);
        // Reading the focus as a string throws when it is null, so this also requires the covering
        // screen to have a focus of its own.
        EXPECT_FALSE(pairs.state["focus"].get<std::string>().starts_with("card"));
    }
}

TEST(FocusKeys, ThePressThatResumesTheSurvivalGameIsNoTapOnIt) {
    // Escape opens the pause menu, whose first focus is btnResume, and space presses it. The game
    // is back on screen right after that press, which is when the press could be taken for a tap
    // as well.
    const auto run =
        RunScreens(kToSurvival + "key Escape\nwait-shown Forms.PauseMenu\nkey space\nwait 0.1\n");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"].front(), "Forms.SurvivGame");
    // A tap would have stopped the first row and sent in the second.
    EXPECT_EQ(run.state["survival"]["rows"].size(), 1u);
}

TEST(FocusKeys, AControllersStartPausesAndResumesAndItsPadMovesTheCursor) {
    TempDir dir;
    const auto paused = dir / "paused.json";
    // The snapshot between the two presses of start is the proof of the pause, because the state
    // at the end shows the game resumed. The two presses of b must in the end leave the game in
    // front and the cursor where the pad put it.
    const auto run =
        RunScreens(kToSudoku + "button start\nwait 0.1\nstate " + paused.string() +
                   "\nbutton start\nwait 0.1\nbutton dpright\nbutton dpright\nbutton dpdown\n"
                   "button b\nwait 0.1\nbutton b\nwait 0.1\n");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(json::parse(ReadFile(paused))["shown"].front(), "Forms.PauseMenu");
    EXPECT_EQ(run.state["shown"].front(), "Forms.SudokuGame");
    // Start showed the ring, so the pad moves the cursor at once.
    EXPECT_EQ(run.state["sudoku"]["cursor"], json::array({1, 2}));
    // Cursor positions count from 0 and cell names from 1: two steps right and one down from {0,
    // 0} give {1, 2}, which is matrix23.
    EXPECT_EQ(run.state["focus"], "matrix23");
}

TEST(FocusKeys, TheKeysPlayAWholeLevelOfEachGameFromTheLobby) {
    const struct {
        const char* script;
        const char* game;
    } runs[] = {
        {"sudoku-keys-win.script", "Forms.SudokuGame"},
        {"pairs-keys-win.script", "Forms.SparaGame"},
        {"survival-keys-win.script", "Forms.SurvivGame"},
        {"survival-controller-win.script", "Forms.SurvivGame"},
    };
    for (const auto& [script, game] : runs) {
        SCOPED_TRACE(script);
        const auto run = testing_support::RunRepositoryScript(script);
        ASSERT_EQ(run.exitStatus, 0);
        // The finished game stays shown beneath the outcome screen, so both names are expected,
        // the topmost first.
        EXPECT_EQ(run.state["shown"], json::array({"Forms.LevelComplete", game}));
        EXPECT_EQ(run.state["errors"], json::array());
    }
}

}  // namespace
