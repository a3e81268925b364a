#include <gtest/gtest.h>

#include <string>

#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunScreens;
using testing_support::TempDir;

// A game opened from the lobby on its first visit, one press of its play, and what of the state
// that press changes. The presses land where the screens shown over the games have no button,
// where they can: one that lands on a button of the screen above acts there, and the screen stays.
struct Game {
    const char* name;
    std::string open;
    std::string gesture;
    json (*seen)(const json& state);
};

// The stored progress of one game.
json StoredOf(const json& state, const std::string& game) {
    json stored = json::object();
    for (const auto& [key, value] : state["store"].items()) {
        if (key.find(game) != std::string::npos) {
            stored[key] = value;
        }
    }
    return stored;
}

const Game kGames[] = {
    {"sudoku",
     "tap btnPlay\nwait 0.3\ntap btnSudoku\nwait 0.3\ntap btnStartGame\nwait 0.3\n"
     "tap btnStartGame\nwait-shown Forms.SudokuGame\nwait 0.5\n",
     // A wrong emoji onto a free cell.
     "drag Emoji1 matrix13 0.3\nwait 0.2\n",
     [](const json& state) {
         const json& sudoku = state["sudoku"];
         return json{sudoku["field"], sudoku["attempts"], sudoku["score"],
                     StoredOf(state, "sudoku")};
     }},
    {"pairs",
     "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSpara\nwait-shown Forms.GameDescription\n"
     "tap btnStartGame\nwait-shown Forms.SparaGame\nwait 3\n",
     // The left edge of the first card.
     "tap 80 700\nwait 0.1\n",
     [](const json& state) {
         const json& pairs = state["pairs"];
         return json{pairs["cards"], pairs["errors"], pairs["score"], StoredOf(state, "spara")};
     }},
    {"survival",
     "tap btnPlay\nwait-shown Forms.SelectGame\ntap btnSurviv\nwait-shown Forms.GameDescription\n"
     "tap btnStartGame\nwait-shown Forms.SurvivGame\nwait 2.1\n",
     // The playfield's left edge, clear of the buttons of the screens over it.
     "tap 40 1200\nwait 0.1\n",
     [](const json& state) {
         json counts = json::array();
         for (const json& row : state["survival"]["rows"]) {
             counts.push_back(row["count"]);
         }
         return json{counts, state["survival"]["score"], StoredOf(state, "surviv")};
     }},
};

// What the gesture changed of the game, with `overlay` shown over it (none when empty).
struct Outcome {
    json before;
    json after;
    json shown;
};

Outcome PlayUnder(const Game& game, const std::string& overlay) {
    TempDir dir;
    const auto before = dir / "before.json";
    const std::string cover = overlay.empty() ? "" : "show " + overlay + "\nwait 0.1\n";
    const auto run =
        RunScreens(game.open + cover + "state " + before.string() + "\n" + game.gesture);
    EXPECT_EQ(run.exitStatus, 0);
    return {game.seen(json::parse(ReadFile(before))), game.seen(run.state), run.state["shown"]};
}

TEST(CoveringScreens, EachGameGestureChangesItsLevelWhenNothingCoversIt) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.name);
        const Outcome outcome = PlayUnder(game, "");
        EXPECT_NE(outcome.before, outcome.after);
    }
}

// The records lie beneath the games' screens and never over one.
TEST(CoveringScreens, AScreenShownOverAGameTakesEveryPressAndNothingBeneathChanges) {
    const char* overlays[] = {"Forms.LevelComplete", "Forms.LevelFailed", "Forms.PauseMenu",
                              "Forms.GameDescription", "Forms.Menu"};
    for (const Game& game : kGames) {
        for (const char* overlay : overlays) {
            SCOPED_TRACE(std::string(game.name) + " under " + overlay);
            const Outcome outcome = PlayUnder(game, overlay);
            EXPECT_EQ(outcome.before, outcome.after);
            EXPECT_EQ(outcome.shown.front(), overlay);
        }
    }
}

}  // namespace
