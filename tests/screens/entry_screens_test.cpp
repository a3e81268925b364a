/*
 * Plays short scripts of taps and back key presses from the start of the game, then checks which
 * screens are shown, what their texts say and what was stored. Each RunScreens call is a run of
 * its own, so a longer path repeats the shorter script with more lines added instead of continuing
 * an earlier run. The list of shown screens starts with the topmost one. The waits after the
 * presses give the screens time to change before the state is read.
 */
#include <gtest/gtest.h>

#include "core/localization_manager.h"
#include "screens/screen_run.h"

namespace {

using nlohmann::json;
using testing_support::RunScreens;

// The first run proves that the tap opens the selection; without it, the lobby at the end of the
// second could mean that nothing had happened.
TEST(EntryScreens, PlayOpensTheSelectionAndTheBackKeyReturnsToTheLobby) {
    EXPECT_EQ(RunScreens("tap btnPlay\nwait 0.2").state["shown"],
              json::array({"Forms.SelectGame"}));
    EXPECT_EQ(RunScreens("tap btnPlay\nwait 0.2\nback\nwait 0.2").state["shown"],
              json::array({"Forms.Lobby"}));
}

TEST(EntryScreens, TheBackKeyClosesTheDescriptionFirstAndThenTheSelection) {
    // A first visit to a game shows its description over the selection.
    const std::string described = "tap btnPlay\nwait 0.2\ntap btnSudoku\nwait 0.2";
    EXPECT_EQ(RunScreens(described).state["shown"],
              json::array({"Forms.GameDescription", "Forms.SelectGame"}));
    EXPECT_EQ(RunScreens(described + "\nback\nwait 0.2").state["shown"],
              json::array({"Forms.SelectGame"}));
    EXPECT_EQ(RunScreens(described + "\nback\nwait 0.2\nback\nwait 0.2").state["shown"],
              json::array({"Forms.Lobby"}));
}

TEST(EntryScreens, EachPageOfTheSudokuDescriptionHasItsOwnText) {
    const std::string described = "tap btnPlay\nwait 0.2\ntap btnSudoku\nwait 0.2";
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        const auto first = RunScreens(described, language);
        const auto second = RunScreens(described + "\ntap btnStartGame\nwait 0.2", language);
        // Both pages must hold text, since an empty page beside a filled one would pass the
        // comparison below.
        EXPECT_FALSE(first.TextOf("txtGameDescription").empty());
        EXPECT_FALSE(second.TextOf("txtGameDescription").empty());
        EXPECT_NE(first.TextOf("txtGameDescription"), second.TextOf("txtGameDescription"));
    }
}

TEST(EntryScreens, TheRecordsShowTheBestOfEachGameFromTheProgress) {
    const auto run = RunScreens("tap btnRecords\nwait 0.2");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Results"}));
    for (const char* game : {"Surviv", "Spara", "Sudoku"}) {
        SCOPED_TRACE(game);
        // The names are put together from the game, as in txtSurvivLevel. The values are those of
        // a progress without any play: level 1 and score 0.
        EXPECT_EQ(run.TextOf(std::string("txt") + game + "Level"), "Best level: 1");
        EXPECT_EQ(run.TextOf(std::string("txt") + game + "BestScore"), "Best score: 0");
    }
    EXPECT_EQ(RunScreens("tap btnRecords\nwait 0.2\nback\nwait 0.2").state["shown"],
              json::array({"Forms.Lobby"}));
}

TEST(SettingsMenu, TheMusicSwitchIsStoredAndShownAndBackLeadsHome) {
    const auto run = RunScreens("tap btnMenu\nwait 0.2\ntap btnMusic\nwait 0.2");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Menu"}));
    EXPECT_EQ(run.TextOf("txtMusicCheck"), "Off");
    // The effects stay on, so the two switches do not move together.
    EXPECT_EQ(run.TextOf("txtEffectsCheck"), "On");
    EXPECT_EQ(run.state["store"]["music_active"], 0);
    EXPECT_EQ(RunScreens("tap btnMenu\nwait 0.2\nback\nwait 0.2").state["shown"],
              json::array({"Forms.Lobby"}));
}

TEST(SettingsMenu, TheLanguageRowSwitchesEveryScreenAtOnceAndKeepsTheChoice) {
    const std::string toRussian = "tap btnMenu\nwait 0.2\ntap btnLanguage\nwait 0.2";
    const auto russian = RunScreens(toRussian);
    EXPECT_EQ(russian.TextOf("txtTitle"), "Настройки");
    EXPECT_EQ(russian.TextOf("txtLanguageCheck"), "Русский");
    EXPECT_EQ(russian.TextOf("txtMusicCheck"), "Вкл.");
    // The choice is stored as a number: 2 after switching to Russian, and 1 after switching to
    // English below.
    EXPECT_EQ(russian.state["store"]["language"], 2);
    // Goes on to the lobby, which was not in front during the switch, to see that its text changed
    // too.
    const auto home = RunScreens(toRussian + "\ntap btnToHome\nwait 0.2");
    EXPECT_EQ(home.TextOf("txtPlay"), "Играть");
    // From Russian, the system's own, the row leads to English.
    const auto back = RunScreens(toRussian, "ru");
    EXPECT_EQ(back.TextOf("txtLanguageCheck"), "English");
    EXPECT_EQ(back.state["store"]["language"], 1);
}

TEST(SettingsMenu, TheTutorialShowsEveryGameInTurnAndClosesAfterTheLast) {
    // Survival has one slide, the sudoku two, the pairs game one.
    const struct {
        // Presses made since the tutorial opened, so 0 is its first slide.
        int presses;
        const char* description;
    } steps[] = {{0, "survivDescription"},
                 {1, "sudokuDescription"},
                 {2, "sudokuDescription2"},
                 {3, "sparaDescription"}};
    std::string script = "tap btnMenu\nwait 0.2\ntap btnTutorial\nwait 0.2";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.presses);
        std::string presses;
        for (int i = 0; i < step.presses; ++i) {
            presses += "\ntap txtStartGame\nwait 0.2";
        }
        // Every step replays the tutorial from its start, so a failure at one slide does not
        // disturb the checks of the next.
        const auto run = RunScreens(script + presses);
        EXPECT_EQ(run.state["shown"], json::array({"Forms.GameDescription", "Forms.Menu"}));
        // The run leaves its string table loaded.
        EXPECT_EQ(run.TextOf("txtGameDescription"),
                  trio::LocalizationManager::GetString("gameDescription", step.description));
        EXPECT_EQ(run.TextOf("txtStartGame"), "Next");
    }
    const std::string all = "\ntap txtStartGame\nwait 0.2";
    // Three presses reach the last slide, as the table shows; the fourth closes the description
    // and leaves the settings menu.
    EXPECT_EQ(RunScreens(script + all + all + all + all).state["shown"],
              json::array({"Forms.Menu"}));
}

TEST(SettingsMenu, BackReturnsToTheScreenThatOpenedIt) {
    // From the selection's settings button, back to the selection.
    EXPECT_EQ(
        RunScreens("tap btnPlay\nwait 0.2\ntap btnMenu\nwait 0.2\nback\nwait 0.2").state["shown"],
        json::array({"Forms.SelectGame"}));
    // From the tutorial's slide show, back to the settings menu.
    EXPECT_EQ(RunScreens("tap btnMenu\nwait 0.2\ntap btnTutorial\nwait 0.2\nback\nwait 0.2")
                  .state["shown"],
              json::array({"Forms.Menu"}));
}

TEST(DeveloperScript, ShowsAndHidesAScreenByNameAndRefusesAnUnknownOne) {
    // The lobby is hidden first, so the records are the only screen left in the list.
    const auto run = RunScreens("hide Forms.Lobby\nshow Forms.Results\nwait 0.1");
    EXPECT_EQ(run.state["shown"], json::array({"Forms.Results"}));
    // An unknown screen name ends the run with exit status 3 instead of being passed over.
    EXPECT_EQ(RunScreens("show Forms.Nowhere").exitStatus, 3);
}

}  // namespace
