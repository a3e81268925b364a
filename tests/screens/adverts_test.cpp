/*
 * Drives the game's scene and checks which screen changes show or hide the banner, where the calls
 * to action of the banner, the interstitial and the rewarded video lead, and that a screen showing
 * the banner has no content beneath it. The Adverts tests press buttons or call handlers directly,
 * then let time pass with RunFor before they read which objects are active. BannerStrip repeats
 * one layout check for several screen sizes, walking each screen's object tree and comparing
 * rectangles with the banner's height in pixels. Screens and adverts are reached through statics,
 * so a step within a test starts from what the step before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/google_ads.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "forms/form.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/banner_view.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/game_description.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "screens/results.h"
#include "screens/select_game.h"
#include "support/game_scene_test.h"
#include "support/rect_expectations.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

using testing_support::OpenGame;
using testing_support::WorldRect;

// Finds the button by its name and calls it directly, so no press position is involved and the
// order of the screens does not matter.
void Click(const Form& screen, const std::string& button) {
    screen.GetElement<platform::Button>(button).Click();
}

// Activates the screen's object and nothing more: a caller that needs the banner on or a form to
// return to sets that itself.
void Show(Form& screen) {
    screen.gameObject().SetActive(true);
}

// The game after 2.1 s: the adverts of the shipped configuration have loaded, the banner hidden.
class Adverts : public testing_support::ScreenScene {};

// The cases share one scene and run in order. The pause menu case needs the sudoku that the case
// before it started, and the resume case needs the pause menu opened just before, so moving or
// removing a case can break those after it.
TEST_F(Adverts, EveryRoadOfTheScreensShowsOrHidesTheBanner) {
    const struct {
        const char* name;
        // Brings up the screen the step starts from; its own effect on the banner is overwritten
        // before the step.
        std::function<void()> before;
        // The one step whose effect on the banner is judged.
        std::function<void()> road;
        bool shown;
    } cases[] = {
        {"leaving the lobby for the settings", [] {}, [] { Click(Built<Lobby>(), "btnMenu"); },
         true},
        {"back from the settings to the selection",
         [] {
             // The back button's outcome depends on this form: the banner is expected after
             // returning to the selection, and not after returning to the lobby.
             FormsHelper::PreviousForm = &Built<SelectGame>();
             Show(Built<Menu>());
         },
         [] { Click(Built<Menu>(), "btnBack"); }, true},
        {"back from the settings to the lobby",
         [] {
             // The case before ends on the selection, so it is hidden before the lobby becomes the
             // form to return to.
             Built<SelectGame>().gameObject().SetActive(false);
             FormsHelper::PreviousForm = &Built<Lobby>();
             Show(Built<Menu>());
         },
         [] { Click(Built<Menu>(), "btnBack"); }, false},
        {"home from the settings", [] { Show(Built<Menu>()); },
         [] { Click(Built<Menu>(), "btnToHome"); }, false},
        {"starting a game from its description",
         [] {
             Show(Built<SelectGame>());
             Click(Built<SelectGame>(), "btnSudoku");
         },
         [] {
             // The sudoku description has two slides: the first press turns to the second slide,
             // the second press starts the game.
             Click(Built<GameDescription>(), "btnStartGame");
             Click(Built<GameDescription>(), "btnStartGame");
         },
         true},
        {"the pause menu", [] {}, [] { SudokuGame::I->OnClickToPauseMenu(); }, false},
        {"back from the pause menu to the game", [] {},
         [] { Click(Built<PauseMenu>(), "btnResume"); }, true},
        {"restarting a won level", [] { Built<LevelComplete>().FormShow(1, 100, 0, 1); },
         [] { Click(Built<LevelComplete>(), "btnRestart"); }, true},
        {"saving and leaving a won level", [] { Built<LevelComplete>().FormShow(1, 100, 0, 1); },
         [] { Click(Built<LevelComplete>(), "btnSaveAndExit"); }, false},
    };
    // The cases below judge this banner's visibility, so the test stops here if it has not loaded.
    ASSERT_TRUE(GoogleAds::bannerView->IsLoaded());
    EXPECT_FALSE(GoogleAds::bannerView->IsShown());
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        step.before();
        RunFor(0.1);
        // Puts the banner in the opposite state first. Where it should end up shown it is hidden
        // here, and the other way round, so a step that leaves the banner alone fails instead of
        // passing on a leftover state.
        step.shown ? GoogleAds::bannerView->Hide() : GoogleAds::bannerView->Show();
        step.road();
        RunFor(0.1);
        EXPECT_EQ(GoogleAds::bannerView->IsShown(), step.shown);
    }
}

TEST_F(Adverts, TheBannersCallToActionLeavesTheLevelForThePromotedGamesDescription) {
    // A first visit to a game puts its description up, so the sudoku's is marked as seen before
    // the game is opened.
    Helper::SetDescriptionShown("sudoku", true);
    OpenGame("sudoku");
    RunFor(0.5);
    ASSERT_TRUE(GoogleAds::bannerView->IsShown());
    scene->Find("/Adverts/adBanner")->GetBehaviour<platform::Button>()->Click();
    RunFor(0.1);
    // The banner never promotes the game being played.
    EXPECT_FALSE(SudokuGame::I->gameObject().activeSelf());
    EXPECT_TRUE(Helper::Game::GetWin("sudoku"));
    EXPECT_TRUE(Built<SelectGame>().gameObject().activeSelf());
    EXPECT_TRUE(Built<GameDescription>().gameObject().activeSelf());
    // The text tells which game is promoted: this is the description of the pairs game, while the
    // level being left is a sudoku.
    EXPECT_EQ(Built<GameDescription>().GetElement<platform::Text>("txtGameDescription").text(),
              LocalizationManager::GetString("gameDescription", "sparaDescription"));
}

TEST_F(Adverts, TheInterstitialsCallToActionShowsThePromotedGameOverTheCompletionScreen) {
    Built<LevelComplete>().FormShow(1, 100, 0, 1);
    // Presets the count so that the single call below already brings up an interstitial, which the
    // check of its state confirms.
    GoogleAds::InterstitialCount = 2;
    Helper::InterstitialHelper();
    RunFor(0.1);
    ASSERT_EQ(GoogleAds::interstitial->state(), platform::AdState::Showing);
    scene->Find("/Adverts/adInterstitial/Panel/adCallToAction")
        ->GetBehaviour<platform::Button>()
        ->Click();
    RunFor(0.1);
    EXPECT_FALSE(Helper::IsWatchingInterstitial);
    EXPECT_TRUE(Built<GameDescription>().gameObject().activeSelf());
    EXPECT_TRUE(Built<LevelComplete>().gameObject().activeSelf());
    // Its slides close after the last, and the completion screen is there as it was.
    for (int slide = 0; slide < 3 && Built<GameDescription>().gameObject().activeSelf(); ++slide) {
        Click(Built<GameDescription>(), "btnStartGame");
    }
    EXPECT_FALSE(Built<GameDescription>().gameObject().activeSelf());
    EXPECT_TRUE(Built<LevelComplete>().gameObject().activeSelf());
}

TEST_F(Adverts, AWatchedVideosCallToActionGrantsTheSaveThenLeavesForThePromotedGame) {
    Helper::SetDescriptionShown("sudoku", true);
    OpenGame("sudoku");
    SudokuGame::I->GameOver();
    // The failed screen does not come up at once, so the test waits for it before asking for the
    // free save.
    RunFor(2);
    ASSERT_TRUE(Built<LevelFailed>().gameObject().activeSelf());
    LevelFailed::I->OnClickFreeSaveMe();
    // Lets the video run long enough to count as watched before its call to action is pressed; the
    // granted save checked below depends on it.
    RunFor(15.1);
    scene->Find("/Adverts/adRewarded/Panel/adCallToAction")
        ->GetBehaviour<platform::Button>()
        ->Click();
    RunFor(0.2);
    // The save is granted, and the replayed level is left as a run in progress.
    EXPECT_EQ(store.GetInt("ViewRewardedVideo_sudoku", 0), 1);
    EXPECT_FALSE(Built<LevelFailed>().gameObject().activeSelf());
    EXPECT_FALSE(SudokuGame::I->gameObject().activeSelf());
    EXPECT_TRUE(Helper::Game::GetWin("sudoku"));
    EXPECT_TRUE(Built<SelectGame>().gameObject().activeSelf());
    EXPECT_TRUE(Built<GameDescription>().gameObject().activeSelf());
}

// Every screen that shows the banner keeps its strip free of buttons, texts and pictures (its
// backdrops aside), at every screen shape.
class BannerStrip : public testing_support::GameSceneTest,
                    public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    // The size under test goes to the base class, so the scene is built for that shape. Running to
    // 2.1 s gives the adverts time to load.
    BannerStrip() : GameSceneTest("en", std::get<0>(GetParam()), std::get<1>(GetParam())) {
        RunUntil(2.1);
    }

    // What `object` and those below it draw or take presses on in the bottom `height` pixels.
    static std::vector<std::string> ContentsIn(const platform::GameObject& object, float height) {
        std::vector<std::string> found;
        // An inactive object hides everything below it, so its whole subtree is skipped.
        if (!object.activeSelf()) {
            return found;
        }
        if (object.rectTransform() && Content(object)) {
            const platform::Rect rect = WorldRect(*object.rectTransform());
            // A pixel of slack: rounding alone may reach it.
            if (rect.y < height - 1 && rect.width < platform::Screen::width() - 1) {
                found.push_back(object.name());
            }
        }
        // Children are searched even when their parent is clear of the strip, since a child may
        // reach outside its parent's rectangle.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const auto inner = ContentsIn(object.Child(i), height);
            found.insert(found.end(), inner.begin(), inner.end());
        }
        return found;
    }

    // A button counts even without a picture, because it takes presses. An empty text or an image
    // without a sprite does not count. An object with a text is judged by that text alone.
    static bool Content(const platform::GameObject& object) {
        if (object.GetBehaviour<platform::Button>()) {
            return true;
        }
        if (const auto* text = object.GetBehaviour<platform::Text>()) {
            return !text->text().empty();
        }
        const auto* image = object.GetBehaviour<platform::Image>();
        return image && image->sprite;
    }
};

TEST_P(BannerStrip, NoScreenThatShowsItHasAnythingUnderIt) {
    const platform::AdSize size = GoogleAds::BannerSize(
        platform::Screen::width(), platform::Screen::height(), platform::Screen::dpi());
    // Worked out from the screen's size and density, so the strip's height is known before any
    // screen shows the banner.
    const float height =
        platform::BannerView::PixelSize(size, platform::Screen::dpi(), platform::Screen::width()).y;
    // The second member is null for the screens that are not games, and it decides below how a
    // screen is opened.
    std::vector<std::pair<Form*, const GameRecord*>> screens{
        {&Built<SelectGame>(), nullptr}, {&Built<Results>(), nullptr}, {&Built<Menu>(), nullptr}};
    for (const GameRecord* game : GameRegistry::All()) {
        screens.emplace_back(&BuiltScreen(*game), game);
    }
    for (const auto& [screen, game] : screens) {
        SCOPED_TRACE(screen->gameObject().name());
        // A game is entered through ToGame, which has to turn the banner on by itself. The other
        // screens are only activated, so the banner is switched on separately.
        if (game) {
            FormsHelper::ToGame(*game);
        } else {
            Show(*screen);
            FormsHelper::BannerOn();
        }
        RunFor(1);
        EXPECT_TRUE(GoogleAds::bannerView->IsShown());
        // Comparing with an empty list, rather than asking whether the result is empty, makes a
        // failure print the names of the objects in the way.
        EXPECT_EQ(ContentsIn(screen->gameObject(), height), std::vector<std::string>{});
        // Hidden again so that the next screen is measured without this one still active.
        screen->gameObject().SetActive(false);
    }
}

// Each pair is width and height in pixels; the last is the only shape wider than it is tall.
INSTANTIATE_TEST_SUITE_P(Shapes, BannerStrip,
                         ::testing::Values(std::tuple{1080, 1920}, std::tuple{1080, 2340},
                                           std::tuple{1536, 2048}, std::tuple{540, 960},
                                           std::tuple{2048, 2732}, std::tuple{1200, 700}));

}  // namespace
}  // namespace trio
