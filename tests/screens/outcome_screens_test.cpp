/*
 * Opens the win and loss screens directly, without playing a level, and checks what they show,
 * offer and announce. A test first sets the state the screen will read, such as the timer's ninth,
 * the saves bought or the videos watched, then shows the form, runs the scene for a tenth of a
 * second and compares. Sounds and music switches arrive through subscribed free functions that
 * append to namespace-level lists, so those lists outlive a single test and have to be emptied
 * before they are relied on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/google_ads.h"
#include "core/helper.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "support/effects_heard.h"
#include "support/game_scene_test.h"
#include "widgets/timer.h"

namespace trio {
namespace {

using testing_support::effects;
using testing_support::OnEffect;

// The music switches asked for since the test began.
std::vector<bool> music;
void OnMusic(const MessageArg& on) {
    music.push_back(on.AsBool());
}

// The texts of every shown text element of a screen, by element name.
std::vector<std::pair<std::string, std::string>> ShownTexts(const platform::GameObject& root) {
    // Walks depth first, so an element's own text comes before the texts inside it. A hidden child
    // is skipped with everything below it, and the root itself is not examined.
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const platform::GameObject& child = root.Child(i);
        if (!child.activeSelf()) {
            continue;
        }
        if (const auto* text = child.GetBehaviour<platform::Text>()) {
            texts.emplace_back(child.name(), text->text());
        }
        const auto inner = ShownTexts(child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

class OutcomeScreens : public testing_support::ScreenScene {
  protected:
    explicit OutcomeScreens(const std::string& language = "en") : ScreenScene(language) {
        // The list is shared by the tests, so without this a sound from an earlier test would
        // still be in it when this one compares.
        effects.clear();
        subscriptions.Subscribe(Events::PlayEffect, Handler::Of<&OnEffect>());
    }

    Timer& timer() const { return *scene->Find("/Timer")->GetBehaviour<Timer>(); }
    std::string TextOf(const Form& screen, const std::string& element) const {
        return screen.GetElement<platform::Text>(element).text();
    }
    // The offer is read from whether the button can be pressed, not from whether it is visible.
    bool FreeSaveOffered() const {
        return LevelFailed::I->GetElement<platform::Button>("btnFreeSaveMe").interactable();
    }
    // What a won level hands over: its level, score and errors, and the timer's ninth.
    void ShowWin(int level, int score, int errors) {
        // The ninth is read at this moment, so a test has to call SetSpentTimePiece before
        // ShowWin.
        LevelComplete::I->FormShow(level, score, errors, timer().spentTimePiece());
        RunFor(0.1);
    }
    void ExpectEveryTextFilled(const Form& screen) const {
        const auto texts = ShownTexts(screen.gameObject());
        // A lower bound on the count keeps the loop below from passing on a screen that shows no
        // texts at all.
        EXPECT_GE(texts.size(), 5u);
        for (const auto& [name, text] : texts) {
            EXPECT_FALSE(text.empty()) << name;
        }
    }

    Subscriptions subscriptions;
};

// The language is fixed when the scene is built, so Russian needs a fixture of its own.
class RussianOutcomeScreens : public OutcomeScreens {
  protected:
    RussianOutcomeScreens() : OutcomeScreens("ru") {}
};

TEST_F(OutcomeScreens, AWinShowsTheLevelTheScoreWithItsWordTheErrorsAndTheTimeWord) {
    // Values apart from the description's samples, so that only filling them in shows them.
    timer().SetSpentTimePiece(6);
    ShowWin(7, 480, 3);
    EXPECT_TRUE(LevelComplete::I->gameObject().activeSelf());
    EXPECT_EQ(TextOf(*LevelComplete::I, "Level"), "7");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Score"), "480 points");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Errors"), "3");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Time"), "Well done!");
    EXPECT_EQ(TextOf(*LevelComplete::I, "txtMistakes"), "Mistakes");
    ExpectEveryTextFilled(*LevelComplete::I);
    // Comparing the whole list also proves that the sound was played exactly once and that no
    // other accompanied it.
    EXPECT_EQ(effects, std::vector<std::string>{"effects/get_points"});
}

TEST_F(RussianOutcomeScreens, AWinIsToldInRussian) {
    timer().SetSpentTimePiece(9);
    ShowWin(23, 4100, 1);
    EXPECT_EQ(TextOf(*LevelComplete::I, "Level"), "23");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Score"), "4100 очков");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Errors"), "1");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Time"), "Неплохо!");
    EXPECT_EQ(TextOf(*LevelComplete::I, "txtTitle"), "Уровень пройден!");
    ExpectEveryTextFilled(*LevelComplete::I);
}

TEST_F(OutcomeScreens, TheTimeWordFollowsTheNinthOfTheTimeTheLevelTook) {
    // Indexed by the ninth less one: 1 to 5 are perfect, 6 and 7 well done, 8 and above not bad.
    // The tenth entry covers a value beyond the last ninth. The screen is not hidden between
    // rounds, so it must refill its texts when shown again.
    const char* words[] = {"Perfect!",   "Perfect!",   "Perfect!", "Perfect!", "Perfect!",
                           "Well done!", "Well done!", "Not bad!", "Not bad!", "Not bad!"};
    for (int piece = 1; piece <= 10; ++piece) {
        SCOPED_TRACE(piece);
        timer().SetSpentTimePiece(piece);
        ShowWin(4, 300, 1);
        EXPECT_EQ(TextOf(*LevelComplete::I, "Time"), words[piece - 1]);
    }
}

TEST_F(OutcomeScreens, ALossShowsThePriceOfTheNextSaveOfTheRun) {
    const struct {
        int savesBought;
        const char* price;
    } cases[] = {{0, "1"}, {1, "2"}, {2, "4"}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.savesBought);
        // Each case counts its saves from zero. Without the reset the third case would stand at 0
        // + 1 + 2 = 3 saves instead of 2.
        Helper::Game::ResetNumberSaveLevelWithKeys("sudoku");
        for (int i = 0; i < step.savesBought; ++i) {
            Helper::Game::AddNumberSaveLevelWithKeys("sudoku");
        }
        LevelFailed::I->ShowForm("sudoku");
        RunFor(0.1);
        EXPECT_TRUE(LevelFailed::I->gameObject().activeSelf());
        EXPECT_EQ(LevelFailed::I->OpenedGame(), "sudoku");
        EXPECT_EQ(TextOf(*LevelFailed::I, "txtSaveMePrice"), step.price);
        ExpectEveryTextFilled(*LevelFailed::I);
        // Hidden again so that the next round's check proves ShowForm brought the screen up.
        LevelFailed::I->gameObject().SetActive(false);
    }
    EXPECT_EQ(effects.front(), "effects/time_over2");
}

TEST_F(RussianOutcomeScreens, ALossIsToldInRussian) {
    LevelFailed::I->ShowForm("spara");
    RunFor(0.1);
    EXPECT_EQ(TextOf(*LevelFailed::I, "txtTitle"), "Не повезло!");
    EXPECT_EQ(TextOf(*LevelFailed::I, "txtSaveMePrice"), "1");
    ExpectEveryTextFilled(*LevelFailed::I);
}

TEST_F(OutcomeScreens, TheFreeSaveIsOfferedOnlyWithAVideoReadyAndTwiceARun) {
    // The advert layer has loaded its video by now; without one, see AdvertsOff.
    ASSERT_TRUE(GoogleAds::rewardBasedVideoAd->IsLoaded());
    // The view is counted at the end of each round, so the rounds see 0, 1 and 2 views: the button
    // answers in the first two and not in the third.
    for (int watched = 0; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        LevelFailed::I->ShowForm("surviv");
        RunFor(0.1);
        EXPECT_EQ(FreeSaveOffered(), watched < 2);
        LevelFailed::I->gameObject().SetActive(false);
        Helper::Game::AddViewRewardedVideo("surviv");
    }
}

TEST_F(OutcomeScreens, MusicRestsWhileAnInterstitialPlaysAndOnlyIfItWasOn) {
    subscriptions.Subscribe(Events::SetMusicActive, Handler::Of<&OnMusic>());
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        music.clear();
        Helper::SetMusicActive(musicOn);
        ShowWin(2, 300, 0);
        // The flag is held up for some frames and then dropped, so that the screen meets both
        // changes while it runs. With music on that gives off, then on; with music off neither
        // switch may be sent, or the advert's end would start music that had been turned off.
        Helper::IsWatchingInterstitial = true;
        RunFor(0.1);
        Helper::IsWatchingInterstitial = false;
        RunFor(0.1);
        const std::vector<bool> expected =
            musicOn ? std::vector<bool>{false, true} : std::vector<bool>{};
        EXPECT_EQ(music, expected);
        LevelComplete::I->gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace trio
