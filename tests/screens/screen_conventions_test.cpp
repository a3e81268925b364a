/*
 * Drives the built screens inside the test process and checks the habits they share: relabelling
 * on a language change, game descriptions shown until seen once, going back, and buttons whose
 * target is absent. The tests press buttons or call the form helpers, run the scene for a moment,
 * then read which screens are active and what they show. Screens are reached through their static
 * instances.
 */
#include <gtest/gtest.h>

#include "core/helper.h"
#include "core/localization_manager.h"
#include "forms/form_registry.h"
#include "forms/ozpng_loader.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/results.h"
#include "screens/select_game.h"
#include "support/game_scene_test.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

using Screens = testing_support::ScreenScene;

std::string TextOf(const Form& screen, const std::string& element) {
    return screen.GetElement<platform::Text>(element).text();
}

TEST_F(Screens, ChangingTheLanguageRelabelsEveryTextOfTheScreens) {
    LocalizationManager::LoadLocalization(
        R"({"lobby": [{"key": "txtPlay", "value": "Go!"}, {"key": "txtMenu", "value": "Setup"}]})",
        "Strings/test/strings");
    // The new table is loaded before this message goes out, so the relabelling it sets off finds
    // the new words.
    Messanger::SendMessage(Events::SwitchLanguage);
    EXPECT_EQ(TextOf(*Lobby::I, "txtPlay"), "Go!");
    EXPECT_EQ(TextOf(*Lobby::I, "txtMenu"), "Setup");
    EXPECT_EQ(TextOf(*Lobby::I, "txtRecords"), "Records") << "a text the table lacks stays";
    EXPECT_EQ(TextOf(*Lobby::I, "keysCount"), "x 5") << "only txt elements are relabelled";
}

TEST_F(Screens, TheSudokuIsDescribedOnTwoSlidesOnlyTheFirstTime) {
    GameDescription& description = *GameDescription::I;
    // Reads the sprite anew at each call, because a press swaps the slide.
    auto slide = [&] { return description.GetElement<platform::Image>("imgTutorial").sprite; };
    auto press = [&] {
        description.GetElement<platform::Button>("btnStartGame").Click();
        RunFor(0.05);
    };
    Lobby::I->gameObject().SetActive(false);
    FormsHelper::ToSelectGame();
    description.SetGameName("sudoku");
    // The second press opens the game, so the description gets the game itself besides its name.
    // The pairs test below never presses and sets the name alone.
    description.SetGame(*GameRegistry::Find("sudoku"));
    FormsHelper::ToGameDescription();
    RunFor(0.05);
    EXPECT_EQ(TextOf(description, "txtStartGame"), "Next");
    EXPECT_EQ(slide(), OZPNGLoader::LoadOZPNG("tutorial_atlas", 0));
    EXPECT_EQ(TextOf(description, "txtGameDescription"),
              LocalizationManager::GetString("gameDescription", "sudokuDescription"));

    press();
    EXPECT_EQ(TextOf(description, "txtStartGame"), "Let's play!");
    EXPECT_EQ(slide(), OZPNGLoader::LoadOZPNG("tutorial_atlas", 1));
    // Turning to the second slide does not count as having seen the description; the flag is set
    // by the press that opens the game.
    EXPECT_FALSE(Helper::DescriptionShown("sudoku"));

    press();
    EXPECT_TRUE(SudokuGame::I->gameObject().activeSelf());
    EXPECT_FALSE(description.gameObject().activeSelf());
    EXPECT_FALSE(SelectGame::I->gameObject().activeSelf());
    EXPECT_TRUE(Helper::DescriptionShown("sudoku"));
}

TEST_F(Screens, ThePairsGameIsDescribedOnOneSlide) {
    GameDescription& description = *GameDescription::I;
    description.SetGameName("spara");
    FormsHelper::ToGameDescription();
    RunFor(0.05);
    // With a single slide the button offers to play at once, where the sudoku's first slide says
    // "Next".
    EXPECT_EQ(TextOf(description, "txtStartGame"), "Let's play!");
    EXPECT_EQ(description.GetElement<platform::Image>("imgTutorial").sprite,
              OZPNGLoader::LoadOZPNG("tutorial_atlas", 2));
}

TEST_F(Screens, AGameWhoseDescriptionWasSeenOpensAtOnceInPlaceOfTheSelection) {
    // Sets by hand the flag that starting a described game leaves behind, so the click skips the
    // description.
    Helper::SetDescriptionShown("spara", true);
    Lobby::I->gameObject().SetActive(false);
    FormsHelper::ToSelectGame();
    SelectGame::I->GetElement<platform::Button>("btnSpara").Click();
    RunFor(0.05);
    EXPECT_TRUE(SparaGame::I->gameObject().activeSelf());
    EXPECT_FALSE(SelectGame::I->gameObject().activeSelf());
    EXPECT_FALSE(GameDescription::I->gameObject().activeSelf());
}

TEST_F(Screens, OnBackWithoutAPreviousScreenOnlyPlaysItsSound) {
    // PreviousForm is static and outlives a screen, so it is cleared here rather than trusted to
    // be null.
    FormsHelper::PreviousForm = nullptr;
    // The lobby is hidden first, so a fallback that opened it would show up in the check.
    Lobby::I->gameObject().SetActive(false);
    FormsHelper::OnBack();
    EXPECT_FALSE(Lobby::I->gameObject().activeSelf());
}

TEST_F(Screens, AButtonToAScreenThatWasNotBuiltLeavesThePlayerWhereTheyAre) {
    struct Case {
        const char* handler;
        platform::GameObject* target;
    };
    // The targets are gathered while all three screens still exist; after the destruction only the
    // handler names are used.
    const Case cases[] = {
        {"OnClickToMenu", &Built<Menu>().gameObject()},
        {"OnClickPlay", &Built<SelectGame>().gameObject()},
        {"OnClickToRecords", &Built<Results>().gameObject()},
    };
    for (const Case& c : cases) {
        scene->Destroy(*c.target);
    }
    RunFor(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const auto* handler = FormRegistry::FindHandler("Forms.Lobby", c.handler);
        ASSERT_NE(handler, nullptr);
        // Calling the registered handler directly lets its exception reach the test. The lobby
        // must still be active afterwards, so a handler may not hide it before it has found its
        // target.
        EXPECT_THROW((*handler)(Built<Lobby>()), std::logic_error);
        EXPECT_TRUE(Lobby::I->gameObject().activeSelf()) << "the lobby stays on screen";
    }
}

}  // namespace
}  // namespace trio
