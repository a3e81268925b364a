/*
 * Calls the screens' own click handlers and the navigation helpers on a scene built in the test,
 * and checks which screens, settings, keys and adverts result. Losing a sudoku level is the common
 * way in: the tests then restart, pay with keys or watch a video. Balance, levels and prices carry
 * over from one step to the next within a test, so the order of the steps is part of what is
 * checked. Where a screen changes or a video plays, the test lets scene time pass before it looks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/google_ads.h"
#include "core/helper.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "support/effects_heard.h"
#include "support/game_scene_test.h"

namespace trio {
namespace {

using testing_support::effects;
using testing_support::OnEffect;

// The walking sounds asked for.
int walking = 0;
void OnWalking(const MessageArg&) {
    ++walking;
}

class Navigation : public testing_support::ScreenScene {
  protected:
    Navigation() {
        effects.clear();
        subscriptions.Subscribe(Events::PlayEffect, Handler::Of<&OnEffect>());
    }

    // The sudoku's first level on screen, lost by its attempts.
    void LoseASudokuLevel() {
        // Opens the game itself, so it can be called again and again within one test. The short
        // run at the end gives the failed screen time to appear.
        testing_support::OpenGame("sudoku");
        SudokuGame::I->GameOver();
        RunFor(0.1);
    }

    Subscriptions subscriptions;
};

TEST_F(Navigation, EveryOperationShowsOrHidesTheBannerAsItArrives) {
    // AsItWas is for operations that must not touch the banner, and can be told from the other two
    // only by starting from both states.
    enum class Banner { Shown, Hidden, AsItWas };
    const struct {
        const char* name;
        void (*operation)();
        Banner banner;
    } cases[] = {
        {"ToGame, the sudoku", [] { testing_support::OpenGame("sudoku"); }, Banner::Shown},
        {"ToGame, the pairs game", [] { testing_support::OpenGame("spara"); }, Banner::Shown},
        {"ToSelectGame", &FormsHelper::ToSelectGame, Banner::Shown},
        {"ToResults", &FormsHelper::ToResults, Banner::Shown},
        {"ToMenu", &FormsHelper::ToMenu, Banner::Shown},
        {"ToPauseMenu", &FormsHelper::ToPauseMenu, Banner::Hidden},
        {"ToHome", &FormsHelper::ToHome, Banner::Hidden},
        {"ToGameDescription", &FormsHelper::ToGameDescription, Banner::AsItWas},
        {"OnBack", &FormsHelper::OnBack, Banner::AsItWas},
    };
    // The banner has loaded, and waits hidden.
    ASSERT_TRUE(GoogleAds::bannerView->IsLoaded());
    EXPECT_FALSE(GoogleAds::bannerView->IsShown());
    for (const auto& step : cases) {
        for (const bool shownBefore : {false, true}) {
            SCOPED_TRACE(std::string(step.name) + (shownBefore ? ", shown before" : ""));
            // Sets the banner by hand before every operation, so a result cannot be left over from
            // the row before. For OnBack a hidden banner must stay hidden and a shown one shown,
            // while ToMenu must end with it shown in both cases.
            shownBefore ? GoogleAds::bannerView->Show() : GoogleAds::bannerView->Hide();
            step.operation();
            const bool shown =
                step.banner == Banner::AsItWas ? shownBefore : step.banner == Banner::Shown;
            EXPECT_EQ(GoogleAds::bannerView->IsShown(), shown);
            // The advert's object in the scene has to agree with the state that the banner
            // reports.
            EXPECT_EQ(scene->Find("/Adverts/adBanner")->activeSelf(), shown);
        }
    }
}

TEST_F(Navigation, TheEffectsSwitchClicksOnlyWhenEffectsAreOnAndBothMenusShowIt) {
    FormsHelper::ToMenu();
    RunFor(0.1);
    auto& effectsSwitch = Menu::I->GetElement<platform::Button>("btnEffects");
    effects.clear();
    effectsSwitch.Click();
    // The click sound follows the new setting and not the old one: switching off is silent, and
    // switching on again is heard.
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(Menu::I->GetElement<platform::Text>("txtEffectsCheck").text(), "Off");
    effectsSwitch.Click();
    EXPECT_EQ(effects, std::vector<std::string>{"effects/click"});
    // Switched off elsewhere, the pause menu says so when it opens.
    Helper::SetEffectsActive(false);
    FormsHelper::ToPauseMenu();
    RunFor(0.1);
    EXPECT_EQ(PauseMenu::I->GetElement<platform::Text>("txtEffectsCheck").text(), "Off");
}

TEST_F(Navigation, ShowingTheSudokuAgainAfterThePauseKeepsTheLevelItHeld) {
    testing_support::OpenGame("sudoku");
    // A copy of the field, so the comparison below is with the board as it stood before the pause.
    const Sudoku::Grid field = SudokuGame::I->sudoku()->Matrix();
    SudokuGame::I->OnClickToPauseMenu();
    PauseMenu::I->OnClickClosePause();
    EXPECT_TRUE(SudokuGame::I->gameObject().activeSelf());
    EXPECT_EQ(SudokuGame::I->sudoku()->Matrix(), field);
}

TEST_F(Navigation, CloseGameClosesOnlyTheFirstShownGame) {
    // Opening the sudoku does not close the survival game, so CloseGame finds two games open.
    testing_support::OpenGame("surviv");
    testing_support::OpenGame("sudoku");
    FormsHelper::CloseGame();
    // The survival game lets its fragments go; the sudoku is not saved and closed.
    EXPECT_TRUE(SurvivGame::I->needDestroyFragments());
    EXPECT_FALSE(Helper::Game::GetWin("sudoku"));
    EXPECT_TRUE(SudokuGame::I->gameObject().activeSelf());
}

TEST_F(Navigation, ResumingTheSurvivalGameStartsItsWalkingSoundAgainAndOnlyIt) {
    walking = 0;
    subscriptions.Subscribe(Events::PlayWalkingEffect, Handler::Of<&OnWalking>());
    const struct {
        const char* name;
        void (*open)();
        void (*pause)();
        int walking;
    } cases[] = {
        {"survival", [] { testing_support::OpenGame("surviv"); },
         [] { SurvivGame::I->OnClickToPauseMenu(); }, 1},
        {"pairs", [] { testing_support::OpenGame("spara"); },
         [] { SparaGame::I->OnClickToPauseMenu(); }, 0},
        {"sudoku", [] { testing_support::OpenGame("sudoku"); },
         [] { SudokuGame::I->OnClickToPauseMenu(); }, 0},
    };
    for (const auto& game : cases) {
        SCOPED_TRACE(game.name);
        game.open();
        // Gives the game time to get under way before it is paused.
        RunFor(3);
        game.pause();
        // Counting starts anew after the pause, so sounds from opening and playing the game do not
        // count towards the resume.
        walking = 0;
        PauseMenu::I->OnClickClosePause();
        EXPECT_EQ(walking, game.walking);
        EXPECT_FALSE(PauseMenu::I->gameObject().activeSelf());
        EXPECT_EQ(FormsHelper::PreviousForm, PauseMenu::PreviousGame);
        // Hides the resumed game, so that the next row does not start with two games open.
        PauseMenu::PreviousGame->gameObject().SetActive(false);
    }
}

TEST_F(Navigation, EveryRestartGrantsAKeyToAPlayerWithNone) {
    const struct {
        const char* name;
        std::function<void()> restart;
    } cases[] = {
        {"level failed, restart", [] { LevelFailed::I->OnClickRestart(); }},
        {"level failed, another game", [] { LevelFailed::I->OnClickToSelectGame(); }},
        {"level complete, restart", [] { LevelComplete::I->OnClickRestart(); }},
        {"pause menu, restart", [] { PauseMenu::I->OnClickRestart(); }},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        LoseASudokuLevel();
        // The pause menu's restart acts on this game. No real pause took place here, so it is set
        // by hand.
        PauseMenu::PreviousGame = SudokuGame::I;
        Helper::SetBalance(0);
        step.restart();
        EXPECT_EQ(Helper::GetBalance(), 1);
        // The second half of the check: a player who still has keys is given none. The level must
        // be lost again, as the first restart has already ended that run.
        Helper::SetBalance(3);
        LoseASudokuLevel();
        step.restart();
        EXPECT_EQ(Helper::GetBalance(), 3);
    }
}

TEST_F(Navigation, SavesForKeysCostOneTwoAndFourAndAreRefusedWhenTheKeysAreShort) {
    // Exactly enough for the three saves with one key over: 8 - 1 - 2 - 4 = 1. The price doubles
    // with every save in a run, so the fourth would cost 8 and is refused.
    Helper::SetBalance(8);
    for (const int price : {1, 2, 4}) {
        SCOPED_TRACE(price);
        const int before = Helper::GetBalance();
        LoseASudokuLevel();
        LevelFailed::I->OnClickSaveMe();
        EXPECT_EQ(Helper::GetBalance(), before - price);
        EXPECT_FALSE(LevelFailed::I->gameObject().activeSelf());
    }
    // One key left, eight asked: the screen stays.
    LoseASudokuLevel();
    LevelFailed::I->OnClickSaveMe();
    EXPECT_EQ(Helper::GetBalance(), 1);
    EXPECT_TRUE(LevelFailed::I->gameObject().activeSelf());
    // Giving the run up starts the prices again.
    LevelFailed::I->OnClickRestart();
    EXPECT_EQ(Helper::Game::GetPriceLevelSave("sudoku"), 1);
}

TEST_F(Navigation, AFreeSaveAfterAVideoWatchedToItsEndPlaysTheLevelAgain) {
    LoseASudokuLevel();
    auto& freeSave = LevelFailed::I->GetElement<platform::Button>("btnFreeSaveMe");
    auto& restart = LevelFailed::I->GetElement<platform::Button>("btnRestart");
    ASSERT_TRUE(freeSave.interactable());
    // Presses the advert's own close button, then lets the scene handle what follows. It does the
    // same before and after the end of the video, so the difference comes from how long it has
    // run.
    auto closeVideo = [this] {
        scene->Find("/Adverts/adRewarded/Panel/adRewardedClose")
            ->GetBehaviour<platform::Button>()
            ->Click();
        RunFor(0.1);
    };
    LevelFailed::I->OnClickFreeSaveMe();
    RunFor(0.1);
    EXPECT_EQ(GoogleAds::rewardBasedVideoAd->state(), platform::AdState::Showing);
    // The other buttons are locked while the video shows, so the run cannot be restarted beneath
    // it.
    EXPECT_FALSE(restart.interactable());
    // Closed before its end: nothing granted; the screen stays and works again.
    RunFor(10);
    closeVideo();
    EXPECT_FALSE(GoogleAds::Rewarded);
    // Being closed and being rewarded are kept apart: this flag is set even though nothing was
    // earned.
    EXPECT_TRUE(GoogleAds::RewardedVideoClosed);
    EXPECT_TRUE(LevelFailed::I->gameObject().activeSelf());
    EXPECT_TRUE(restart.interactable());
    // A video broken off does not use up one of the free saves.
    EXPECT_EQ(store.GetInt("ViewRewardedVideo_sudoku", 0), 0);
    // Watched to its end: the level again, the banner back, one of the run's two free saves spent.
    RunFor(1.1);
    // The free save is ready again once another video has loaded, which is what the wait above is
    // for.
    ASSERT_TRUE(freeSave.interactable());
    // Hidden by hand, so that the check below proves that the save itself brought the banner back.
    GoogleAds::bannerView->Hide();
    LevelFailed::I->OnClickFreeSaveMe();
    // Long enough for the reward, which the 10 seconds of the first try were not.
    RunFor(15.1);
    EXPECT_TRUE(GoogleAds::Rewarded);
    closeVideo();
    EXPECT_FALSE(LevelFailed::I->gameObject().activeSelf());
    EXPECT_EQ(SudokuGame::I->sudoku()->Attempts(), 3);
    EXPECT_TRUE(GoogleAds::bannerView->IsShown());
    EXPECT_EQ(store.GetInt("ViewRewardedVideo_sudoku", 0), 1);
    // The second is granted too; the third is refused.
    SudokuGame::I->GameOver();
    RunFor(1.2);
    ASSERT_TRUE(freeSave.interactable());
    LevelFailed::I->OnClickFreeSaveMe();
    RunFor(15.1);
    closeVideo();
    EXPECT_EQ(store.GetInt("ViewRewardedVideo_sudoku", 0), 2);
    SudokuGame::I->GameOver();
    RunFor(1.2);
    EXPECT_TRUE(LevelFailed::I->gameObject().activeSelf());
    // A video is loaded, so the locked button below comes from the two spent saves and not from a
    // missing advert.
    EXPECT_TRUE(GoogleAds::rewardBasedVideoAd->IsLoaded());
    EXPECT_FALSE(freeSave.interactable());
}

TEST_F(Navigation, ARestartFromThePauseMenuAfterAnEarlierLossEndsTheRun) {
    // Level and score are stored before the game opens, so that the run is lost at level 5 with
    // 900 points.
    Helper::Game::SetLevel("sudoku", 5);
    Helper::Game::SetScore("sudoku", 900);
    LoseASudokuLevel();
    // A second chance for keys keeps the run at level 5 ...
    LevelFailed::I->OnClickSaveMe();
    EXPECT_EQ(SudokuGame::I->sudoku()->Level(), 5);
    // ... but the lost level's consequences wait, and a restart from the pause menu runs them.
    SudokuGame::I->OnClickToPauseMenu();
    PauseMenu::I->OnClickRestart();
    // The stored level and the level on the board both fall back to 1, and the 900 points of the
    // ended run are kept as the best score.
    EXPECT_EQ(Helper::Game::GetLevel("sudoku"), 1);
    EXPECT_EQ(SudokuGame::I->sudoku()->Level(), 1);
    EXPECT_EQ(Helper::Game::GetBestScore("sudoku"), 900);
}

}  // namespace
}  // namespace trio
