/*
 * Registers a small invented game with the shell and takes it through opening, pausing, resuming,
 * losing, restarting and closing. The record's callbacks write their names into the shared `asked`
 * list, so a test can compare the calls and their order with what it expects. The fixture puts the
 * game's screen into the scene before it registers the record, and empties the registry
 * afterwards.
 */
#include "widgets/game_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state_file.h"
#include "forms/single_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "screens/forms_helper.h"
#include "screens/level_failed.h"
#include "screens/pause_menu.h"
#include "screens/select_game.h"
#include "support/game_scene_test.h"
#include "widgets/level_roads.h"

namespace trio {
namespace {

// What the shell asked of the scratch game, in order.
std::vector<std::string> asked;

// A fourth game, built for this test alone: its screen, its record and one registration line are
// all the shell needs.
class ScratchGame : public SingleScreen<ScratchGame> {
  public:
    static constexpr std::string_view className = "Forms.ScratchGame";
    // Set by the record's `open` and read by its `describe`, so a 1 in the state shows that both
    // were called.
    int level = 0;

  protected:
    void Start() override { Started = true; }
};

constexpr int kNoSlides[] = {0};

// The registry hands back this very object, as the check of Shown() requires, so it has to outlive
// the fixture and stands at namespace scope. The screen is looked up by a function at the time of
// the call, because no screen exists yet when the record is built. `covered` and `keys` are null:
// the shell has to manage without them.
const GameRecord kScratch = {
    .name = "scratch",
    .className = ScratchGame::className,
    .section = "scratch",
    .tutorialSlides = kNoSlides,
    .screen = []() -> Form* { return ScratchGame::I; },
    .open =
        [] {
            asked.emplace_back("open");
            ScratchGame::I->level = 1;
        },
    .resume = [] { asked.emplace_back("resume"); },
    .restart = [] { asked.emplace_back("restart"); },
    .next =
        [](Form& outcome) {
            asked.emplace_back("next");
            // The record hides the outcome screen here, as `close` below hides the game's own
            // screen.
            outcome.gameObject().SetActive(false);
        },
    .saveAndLeave = [] { asked.emplace_back("saveAndLeave"); },
    .close =
        [] {
            asked.emplace_back("close");
            ScratchGame::I->gameObject().SetActive(false);
        },
    .endRun = [] { asked.emplace_back("endRun"); },
    .covered = nullptr,
    .describe =
        [] {
            return nlohmann::ordered_json{{"level", ScratchGame::I->level}};
        },
    .keys = nullptr,
};

class GameRegistryTest : public testing_support::ScreenScene {
  protected:
    GameRegistryTest() {
        asked.clear();
        // The object carries the record's class name, and stays hidden until the shell opens the
        // game.
        platform::GameObject& screen =
            scene->CreateObject(std::string(ScratchGame::className), scene->Find("/Canvas"));
        screen.MakeRect();
        screen.AddBehaviour<ScratchGame>();
        screen.SetActive(false);
        GameRegistry::Register(kScratch);
        RunFor(0.05);
    }
    // The registry is shared by the tests, so the record is taken out before the next fixture
    // registers it again.
    ~GameRegistryTest() override { GameRegistry::Clear(); }

    platform::GameObject& Screen() const { return ScratchGame::I->gameObject(); }
};

TEST_F(GameRegistryTest, AFourthGameIsOpenedPausedResumedAndClosedThroughTheShell) {
    testing_support::OpenGame("scratch");
    EXPECT_TRUE(Screen().activeSelf());
    EXPECT_EQ(GameRegistry::Shown(), &kScratch);
    // The description appears under the record's section name, and, as the check below shows, just
    // while the game's screen is active.
    EXPECT_EQ(app::DescribeState(*scene, store)["scratch"]["level"], 1);

    // Paused as every game pauses: its screen hidden, the pause menu over it.
    Screen().SetActive(false);
    LevelRoads::ToPauseMenu(*ScratchGame::I);
    RunFor(0.05);
    EXPECT_TRUE(PauseMenu::I->gameObject().activeSelf());
    EXPECT_FALSE(app::DescribeState(*scene, store).contains("scratch"));

    PauseMenu::I->OnClickClosePause();
    EXPECT_TRUE(Screen().activeSelf());
    EXPECT_FALSE(PauseMenu::I->gameObject().activeSelf());

    FormsHelper::CloseGame();
    EXPECT_FALSE(Screen().activeSelf());
    // Closing the pause menu asks for `resume`, not for a second `open`, so the level is not set
    // up again.
    EXPECT_EQ(asked, (std::vector<std::string>{"open", "resume", "close"}));
}

TEST_F(GameRegistryTest, ALostLevelOfAFourthGameIsRestartedOrLeftForTheSelection) {
    testing_support::OpenGame("scratch");
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Lost, .game = "scratch"});
    RunFor(0.05);
    ASSERT_TRUE(LevelFailed::I->gameObject().activeSelf());
    EXPECT_EQ(LevelFailed::I->OpenedGame(), "scratch");
    LevelFailed::I->OnClickRestart();
    // A restart after a loss first ends the lost run, then restarts, and at last opens the game
    // anew.
    EXPECT_EQ(asked, (std::vector<std::string>{"open", "endRun", "restart", "open"}));
    EXPECT_TRUE(Screen().activeSelf());

    asked.clear();
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Lost, .game = "scratch"});
    RunFor(0.05);
    LevelFailed::I->OnClickToSelectGame();
    // Leaving for the selection asks the game to end its run but not to close. The screen is
    // hidden all the same, so that is the shell's work and not the record's.
    EXPECT_EQ(asked, (std::vector<std::string>{"endRun"}));
    EXPECT_FALSE(Screen().activeSelf());
    EXPECT_TRUE(SelectGame::I->gameObject().activeSelf());
}

}  // namespace
}  // namespace trio
