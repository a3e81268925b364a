/*
 * Plays the pairs game on a running scene with simulated taps and back key presses, from the lobby
 * to the win and loss screens. The fixture hooks a pointer dispatcher into the scene's input
 * stage, so a tap takes the same path as a player's. The usual order is to store a run if needed,
 * open the game, read the kinds while the cards lie face up, wait until the clock runs, and then
 * tap pairs or mismatches worked out from those kinds. Reading later or tapping sooner fails,
 * because the cards are turned down or do not answer yet. The last tests run scripts instead and
 * read the state they report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/helper.h"
#include "games/pairs/spara_card.h"
#include "games/pairs/spara_game.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_dispatch.h"
#include "platform/ui/text.h"
#include "screens/game_description.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/pause_menu.h"
#include "screens/screen_run.h"
#include "screens/select_game.h"
#include "support/frame_step.h"
#include "support/game_scene_test.h"
#include "widgets/timer.h"

namespace trio {
namespace {

using platform::Input;
using platform::Vec2;

using testing_support::kStep;

// The game after its splash, played by taps: a press in one frame, the release in the next.
class PairsGame : public testing_support::ScreenScene {
  protected:
    PairsGame() : pointer_(*scene, [](Vec2) { return std::vector<platform::GameObject*>{}; }) {
        // The stage calls back into this fixture, so the hook is valid only as long as the
        // fixture's dispatcher lives.
        scene->stages().input = [this] { pointer_.Dispatch(); };
    }
    // The dispatcher is destroyed before the base class and its scene, so the hook is removed
    // first; otherwise the scene would keep a callback to a dead object.
    ~PairsGame() override { scene->stages().input = nullptr; }

    void Tap(const platform::GameObject& object) {
        // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 200) and
        // (300, 600) give (200, 400). A tap takes two frames, so game time moves on by two steps
        // with each one.
        const auto corners = object.rectTransform()->WorldCorners();
        const Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Frame([&] { Input::PointerDown(centre); });
        Frame([&] { Input::PointerUp(centre); });
    }
    void Tap(const Form& screen, const std::string& element) { Tap(screen.GetObject(element)); }
    void TapCard(int i) { Tap(Card(i).gameObject()); }
    void Back() {
        Frame([] { Input::BackReleased(); });
    }
    // One frame with `input`; the frames after it have none.
    void Frame(const std::function<void()>& input) {
        Input::BeginFrame();
        input();
        scene->RunFrame(kStep);
        // RunUntilTrue runs frames without starting a new input frame, so a press or release left
        // here would still be seen by them.
        Input::BeginFrame();
    }
    // Runs frames until `done` holds; false after `seconds` without.
    bool RunUntilTrue(const std::function<bool()>& done, double seconds = 10) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // check after the loop covers the last frame run.
        for (int frame = 0; frame < seconds / kStep; ++frame) {
            if (done()) {
                return true;
            }
            scene->RunFrame(kStep);
        }
        return done();
    }

    // A run stored in progress at `level` with `score`.
    static void StoreRun(int level, int score) {
        // The win flag marks a run that can be continued, which is why it is set for a level not
        // yet won. This has to happen before OpenGame, since the game takes its level and score
        // from the store when it starts.
        Helper::Game::SetLevel(SparaGame::GameName, level);
        Helper::Game::SetScore(SparaGame::GameName, score);
        Helper::Game::SetWin(SparaGame::GameName, true);
    }
    // From the lobby to the pairs card, through its tutorial slide on a first visit.
    void OpenGame() {
        // The waits let each screen change finish before the next tap. None follows the last tap,
        // so the face-up time has only just begun when this returns, and callers count from that
        // moment.
        Tap(*Lobby::I, "btnPlay");
        RunFor(0.2);
        Tap(*SelectGame::I, "btnSpara");
        RunFor(0.2);
        if (GameDescription::I->gameObject().activeSelf()) {
            Tap(*GameDescription::I, "btnStartGame");
        }
    }
    // The kinds on the cards, read while they are all shown face up.
    std::vector<int> FacesSeen() const {
        // A card not face up records a failure here, so a test cannot quietly use kinds a player
        // could no longer see.
        std::vector<int> faces;
        for (const SparaCard* card : game().cards()) {
            EXPECT_EQ(card->state(), SparaCard::State::Up);
            faces.push_back(card->kind());
        }
        return faces;
    }
    // The cards of each kind, in the order the kinds first appear.
    static std::vector<std::pair<int, int>> PairsOf(const std::vector<int>& faces) {
        // Gives index pairs with the lower index first: faces 2, 5, 2, 5 yield (0, 2) and (1, 3).
        // A kind found on four cards would yield six pairs, so the result is a list of turns only
        // while each kind occurs twice.
        std::vector<std::pair<int, int>> pairs;
        for (int a = 0; a < static_cast<int>(faces.size()); ++a) {
            for (int b = a + 1; b < static_cast<int>(faces.size()); ++b) {
                if (faces[a] == faces[b]) {
                    pairs.emplace_back(a, b);
                }
            }
        }
        return pairs;
    }
    // Two cards that do not match.
    static std::pair<int, int> WrongPair(const std::vector<int>& faces) {
        // Only card 0 is compared with the others: faces 3, 3, 1 give (0, 2). If all were alike
        // the result would be card 0 twice, which is no turn.
        for (int b = 1; b < static_cast<int>(faces.size()); ++b) {
            if (faces[b] != faces[0]) {
                return {0, b};
            }
        }
        return {0, 0};
    }
    // The level's clock stands still during the face-up phase, after a win or loss and in the
    // pause menu, so a running clock means that cards answer, apart from the second a wrong pair
    // stays up.
    bool InPlay() const { return !game().timer().paused(); }
    void UntilPlay() {
        // A fatal assertion in a helper leaves only the helper. The test goes on after a timeout,
        // with the failure recorded.
        ASSERT_TRUE(RunUntilTrue([this] { return InPlay(); }));
    }

    SparaGame& game() const { return *SparaGame::I; }
    SparaCard& Card(int i) const { return *game().cards().at(static_cast<std::size_t>(i)); }
    std::vector<SparaCard::State> States() const {
        std::vector<SparaCard::State> states;
        for (const SparaCard* card : game().cards()) {
            states.push_back(card->state());
        }
        return states;
    }
    static std::string TextOf(const Form& screen, const std::string& element) {
        return screen.GetElement<platform::Text>(element).text();
    }
    // Looks at the whole chain of parents, so a form under a hidden parent counts as hidden too.
    static bool Shown(const Form& screen) { return screen.gameObject().activeInHierarchy(); }
    bool MenuButtonAnswers() const {
        return game().GetElement<platform::Button>("btnToMenu").interactable();
    }

  private:
    platform::PointerDispatch pointer_;
};

using State = SparaCard::State;

// --- The board of each width.

struct Board {
    int level;
    int columns;
    int cards;
    // The card's size before the board is fitted. The test uses it for the proportions and as the
    // base of the scale.
    Vec2 cell;
    // Narrows the picture further on wider boards, on top of the scale that fits the board.
    float emojiScale;
    double faceUpSeconds;
};

class PairsBoards : public PairsGame, public testing::WithParamInterface<Board> {};

TEST_P(PairsBoards, AreDealtInAGridCentredInThePlayingAreaAndShownFaceUpForTheirTime) {
    const Board board = GetParam();
    StoreRun(board.level, 1000);
    OpenGame();
    ASSERT_TRUE(Shown(game()));
    // The face-up time is measured from here, with 0.05 seconds of tolerance on either side.
    const double dealt = platform::Time::time();
    ASSERT_EQ(game().cards().size(), static_cast<std::size_t>(board.cards));
    RunFor(0.05);

    // The cards keep the look's proportions and grow until the board takes 94 % of the area
    // below the bar along its tighter side, centred both ways.
    const auto area = game().GetObject("gameContainer").rectTransform()->WorldCorners();
    const Vec2 areaSize = area[2] - area[0];
    const auto first = Card(0).gameObject().rectTransform()->WorldCorners();
    const Vec2 cell = first[2] - first[0];
    // How far the card was grown to fit. A 271 by 320 card laid out 542 wide has a scale of 2 and
    // must be 640 high.
    const float scale = cell.x / board.cell.x;
    EXPECT_NEAR(cell.y, board.cell.y * scale, 0.01f);
    // Division rounded up, so a partly filled last row would count: (8 + 4 - 1) / 4 = 2 rows, and
    // (20 + 5 - 1) / 5 = 4.
    const int rows = (board.cards + board.columns - 1) / board.columns;
    const Vec2 size{board.columns * cell.x, static_cast<float>(rows) * cell.y};
    // The larger of the two shares belongs to the tighter side, and that is the one which must
    // reach 0.94.
    EXPECT_NEAR(std::max(size.x / areaSize.x, size.y / areaSize.y), 0.94f, 0.001f);
    EXPECT_NEAR(first[0].x - area[0].x, (areaSize.x - size.x) / 2, 1);
    // Corner 2 is the upper right one, so this is the margin above the board, while the line
    // before takes the margin to its left.
    EXPECT_NEAR(area[2].y - first[2].y, (areaSize.y - size.y) / 2, 1);
    const auto last = Card(board.columns - 1).gameObject().rectTransform()->WorldCorners();
    // The first row's last card ends exactly one board width from the left edge, and the card
    // below the first starts where the first one ends: the cells touch, with no gaps between them.
    EXPECT_FLOAT_EQ(last[2].x, first[0].x + size.x);
    const auto below = Card(board.columns).gameObject().rectTransform()->WorldCorners();
    EXPECT_FLOAT_EQ(below[2].y, first[0].y);
    for (int i = 0; i < board.cards; ++i) {
        EXPECT_EQ(Card(i).gameObject().name(), "card" + std::to_string(i));
        EXPECT_EQ(Card(i).emoji().name(), std::to_string(Card(i).kind()));
        // On three columns a scale of 2 gives 25 * 1 * 2 = 50; on five columns the same scale
        // gives 25 * 0.5 * 2 = 25.
        EXPECT_NEAR(Card(i).emoji().transform().localScale().x, 25 * board.emojiScale * scale,
                    1e-3f);
    }

    // Face up, with the menu button waiting, until the board's time is over.
    RunUntil(dealt + board.faceUpSeconds - 0.05);
    EXPECT_EQ(States(), std::vector<State>(board.cards, State::Up));
    EXPECT_TRUE(Card(0).emoji().activeSelf());
    EXPECT_FALSE(MenuButtonAnswers());
    EXPECT_FALSE(InPlay());
    // This look comes 0.1 seconds after the previous one, so together they pin the turn to the
    // board's own time.
    RunUntil(dealt + board.faceUpSeconds + 0.05);
    EXPECT_EQ(States(), std::vector<State>(board.cards, State::Down));
    EXPECT_FALSE(Card(0).emoji().activeSelf());
    EXPECT_TRUE(MenuButtonAnswers());
    EXPECT_TRUE(InPlay());
}

// One level stands for each width: 3 by 2, 4 by 2 and 5 by 4 cards, with a longer face-up time for
// the larger boards.
INSTANTIATE_TEST_SUITE_P(ByColumns, PairsBoards,
                         testing::Values(Board{1, 3, 6, {271, 320}, 1, 2.5},
                                         Board{2, 4, 8, {215, 251}, 0.75f, 4.5},
                                         Board{11, 5, 20, {173, 205}, 0.5f, 5.5}));

// --- Whole levels.

TEST_F(PairsGame, AWholeLevelIsWonByTappingEveryPairAndItsResultShownASecondLater) {
    OpenGame();
    EXPECT_EQ(TextOf(game(), "txtScoreCount"), "1000");
    EXPECT_EQ(TextOf(game(), "txtCurrLevel"), "1");
    EXPECT_EQ(TextOf(game(), "txtAttemptsCount"), "x 4");
    const auto pairs = PairsOf(FacesSeen());
    ASSERT_EQ(pairs.size(), 3u);
    UntilPlay();
    for (const auto& [a, b] : pairs) {
        TapCard(a);
        TapCard(b);
        // Checked right after the second tap, with no waiting: a match is settled at once, unlike
        // a mismatch.
        EXPECT_EQ(Card(a).state(), State::Matched);
        EXPECT_EQ(Card(b).state(), State::Matched);
    }
    // 100 + 150 + 150; the counter does not show the bonuses.
    EXPECT_EQ(TextOf(game(), "txtScoreCount"), "1400");
    // The game stops with the last pair, a second before the result appears, so the clock cannot
    // run on in between and the menu cannot be opened.
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(game().timer().paused());
    EXPECT_FALSE(MenuButtonAnswers());
    RunFor(0.9);
    EXPECT_FALSE(Shown(*LevelComplete::I));
    RunFor(0.2);
    ASSERT_TRUE(Shown(*LevelComplete::I));
    // Won in the first ninth with every error left: +50 % for time, then +50 % of the whole.
    EXPECT_EQ(game().score(), 3150);
    // From the 1400 on the counter: 1400 * 1.5 = 2100 for the time, then 2100 * 1.5 = 3150 for the
    // errors left. The result screen shows this full sum.
    EXPECT_EQ(TextOf(*LevelComplete::I, "Score"), "3150 points");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Level"), "1");
    EXPECT_EQ(TextOf(*LevelComplete::I, "Errors"), "0");
    EXPECT_TRUE(MenuButtonAnswers());

    // The run goes on only when the player does.
    EXPECT_FALSE(Helper::Game::GetWin(SparaGame::GameName));
    // The win alone leaves the stored flag unset. Running the game's win command sets it, and the
    // check before the call guards against an empty function.
    ASSERT_TRUE(game().GameWinCommands);
    game().GameWinCommands();
    EXPECT_TRUE(Helper::Game::GetWin(SparaGame::GameName));
}

TEST_F(PairsGame, ALevelIsLostWhenItsErrorsRunOutAndTheRunEndsOnlyWhenThePlayerGivesUp) {
    StoreRun(3, 2000);
    // One save is already bought, which puts the next at 2 keys. The price of 1 at the end
    // therefore shows that giving up also resets the count of saves.
    Helper::Game::AddNumberSaveLevelWithKeys(SparaGame::GameName);
    OpenGame();
    const auto [a, b] = WrongPair(FacesSeen());
    UntilPlay();
    // Level 3 allows five errors: the first wrong pair costs nothing, then 50, 25, 12 and 6.
    std::vector<std::string> scores;
    // The score is read before the wait, straight after the mistake. The 1.1 seconds let the wrong
    // pair turn down again, since taps made during that second are ignored, and after the fifth
    // error they let the loss screen appear.
    for (int error = 0; error < 5; ++error) {
        EXPECT_FALSE(Shown(*LevelFailed::I));
        TapCard(a);
        TapCard(b);
        scores.push_back(TextOf(game(), "txtScoreCount"));
        RunFor(1.1);
    }
    // The cost halves with whole-number division after the free first error: 50, 25, 12, 6, so 25
    // becomes 12 and not 12.5.
    EXPECT_EQ(scores, (std::vector<std::string>{"2000", "1950", "1925", "1913", "1907"}));
    EXPECT_EQ(TextOf(game(), "txtAttemptsCount"), "x 0");
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_EQ(LevelFailed::I->OpenedGame(), SparaGame::GameName);
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(game().timer().paused());

    // A second chance would replay this level: the run stays until the failure is accepted.
    EXPECT_TRUE(Helper::Game::GetWin(SparaGame::GameName));
    ASSERT_TRUE(game().GameOverCommands);
    game().GameOverCommands();
    EXPECT_FALSE(Helper::Game::GetWin(SparaGame::GameName));
    EXPECT_EQ(Helper::Game::GetPriceLevelSave(SparaGame::GameName), 1);
}

TEST_F(PairsGame, ALevelIsLostWhenItsTimeRunsOutAndTheRunEndsWhenThePlayerGivesItUp) {
    StoreRun(6, 2000);
    OpenGame();
    UntilPlay();
    // Level 6 has the configured 90 seconds and no more.
    RunFor(89.9);
    // Looked at just short of 90 seconds and again just past them, so both an early and a late end
    // would fail.
    EXPECT_FALSE(Shown(*LevelFailed::I));
    EXPECT_TRUE(Helper::Game::GetWin(SparaGame::GameName));
    RunFor(0.2);
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(Helper::Game::GetWin(SparaGame::GameName));
    ASSERT_TRUE(game().GameOverCommands);
    game().GameOverCommands();
    EXPECT_FALSE(Helper::Game::GetWin(SparaGame::GameName));
}

// --- Taps that do nothing.

TEST_F(PairsGame, TapsDuringTheFaceUpPhaseTheHidingWaitAndOnFoundPairsDoNothing) {
    StoreRun(3, 1000);
    OpenGame();
    const std::vector<int> faces = FacesSeen();
    const auto pairs = PairsOf(faces);
    // Six pairs are dealt, and the steps below need four different ones.
    ASSERT_EQ(pairs.size(), 6u);
    const auto [a, b] = pairs[0];
    TapCard(a);
    UntilPlay();
    // Had the tap counted, its card would have stayed up as the first of a turn.
    EXPECT_EQ(States(), std::vector<State>(faces.size(), State::Down));
    TapCard(a);
    TapCard(b);
    EXPECT_EQ(Card(a).state(), State::Matched);

    // Tapping a found pair starts no turn: the next two cards are judged against each other.
    const auto [c, d] = pairs[1];
    TapCard(a);
    // Had the tap on the found card opened a turn, this card would be judged against it and cost
    // an error. The count still at 5 afterwards shows that it did not.
    TapCard(c);
    TapCard(d);
    EXPECT_EQ(Card(c).state(), State::Matched);
    EXPECT_EQ(TextOf(game(), "txtAttemptsCount"), "x 5");

    // A wrong pair stays up for a second, blushing, during which no card answers.
    const int e = pairs[2].first;
    const auto [g, h] = pairs[3];
    // The face is the card's first child, and its image carries the tint.
    const auto faceColor = [this](int i) {
        return Card(i).gameObject().Child(0).GetBehaviour<platform::Image>()->color();
    };
    TapCard(e);
    EXPECT_EQ(faceColor(e), platform::Color::White()) << "one card up is no mistake yet";
    TapCard(g);
    EXPECT_EQ(Card(g).state(), State::Up);
    for (const int wrong : {e, g}) {
        // White has a green value of 1, so a clearly lower one shows that the face has been
        // tinted.
        EXPECT_LT(faceColor(wrong).g, 0.8f) << wrong;
    }
    EXPECT_EQ(faceColor(c), platform::Color::White()) << "a found pair does not blush";
    // Half a second falls inside the wait, so the tap on the third card is ignored and only the
    // wrong pair has cost an error. The further 0.6 seconds go past the end, after which the same
    // tap counts.
    RunFor(0.5);
    TapCard(h);
    EXPECT_EQ(Card(h).state(), State::Down);
    EXPECT_EQ(TextOf(game(), "txtAttemptsCount"), "x 4");
    RunFor(0.6);
    EXPECT_EQ(Card(e).state(), State::Down);
    EXPECT_EQ(Card(g).state(), State::Down);
    EXPECT_EQ(faceColor(g), platform::Color::White());
    TapCard(h);
    EXPECT_EQ(Card(h).state(), State::Up);
}

// --- Pausing.

TEST_F(PairsGame, ThePauseButtonAndTheBackKeyOpenThePauseMenuOnlyWhileTheLevelIsInPlay) {
    OpenGame();
    const auto [a, b] = WrongPair(FacesSeen());
    // The cards still lie face up here, so the back key must leave the game as it is.
    Back();
    EXPECT_TRUE(Shown(game()));
    EXPECT_FALSE(Shown(*PauseMenu::I));
    UntilPlay();

    Tap(game(), "btnToMenu");
    EXPECT_TRUE(Shown(*PauseMenu::I));
    EXPECT_FALSE(Shown(game()));
    // The menu remembers which game it covers, as a pointer to that very instance.
    EXPECT_EQ(PauseMenu::PreviousGame, &game());
    EXPECT_TRUE(game().paused());
    EXPECT_TRUE(game().timer().paused());

    // Back in the game, a wrong pair is left up and the back key pauses in the middle of its
    // wait.
    PauseMenu::I->OnClickClosePause();
    TapCard(a);
    TapCard(b);
    Back();
    EXPECT_TRUE(Shown(*PauseMenu::I));
    EXPECT_FALSE(Shown(game()));
    // Coming back, the pair has been turned over and the cards answer.
    PauseMenu::I->OnClickClosePause();
    // Far less than the second a wrong pair normally stays up, so the cards were turned by the
    // pause or the return and not by the wait running out.
    RunFor(0.1);
    EXPECT_EQ(Card(a).state(), State::Down);
    EXPECT_EQ(Card(b).state(), State::Down);
    TapCard(a);
    EXPECT_EQ(Card(a).state(), State::Up);
}

// --- The run.

TEST_F(PairsGame, GoingOnAfterAWinStoresTheScoreAndDealsTheNextLevel) {
    OpenGame();
    const auto pairs = PairsOf(FacesSeen());
    UntilPlay();
    for (const auto& [a, b] : pairs) {
        TapCard(a);
        TapCard(b);
    }
    RunFor(1.1);
    // The win is accepted first, which sets the stored flag, and only then is the next level
    // dealt.
    game().GameWinCommands();
    LevelComplete::I->gameObject().SetActive(false);
    game().NextLevel();
    EXPECT_EQ(Helper::Game::GetLevel(SparaGame::GameName), 2);
    // The stored score includes both bonuses, so the next level starts from 3150 and not from the
    // counter's 1400.
    EXPECT_EQ(Helper::Game::GetScore(SparaGame::GameName), 3150);
    EXPECT_EQ(Helper::Game::GetBestScore(SparaGame::GameName), 3150);
    // Level 2 is four columns by two rows.
    RunFor(0.1);
    EXPECT_EQ(game().cards().size(), 8u);
    EXPECT_EQ(TextOf(game(), "txtCurrLevel"), "2");
    EXPECT_EQ(TextOf(game(), "txtScoreCount"), "3150");
    EXPECT_EQ(States(), std::vector<State>(8, State::Up));
}

TEST_F(PairsGame, SavingAndLeavingAfterTheFirstWinOfANewRunGoesOnWithItNextVisit) {
    OpenGame();
    const auto pairs = PairsOf(FacesSeen());
    UntilPlay();
    for (const auto& [a, b] : pairs) {
        TapCard(a);
        TapCard(b);
    }
    RunFor(1.1);
    game().SaveResults();
    EXPECT_FALSE(Shown(game()));
    EXPECT_EQ(Helper::Game::GetLevel(SparaGame::GameName), 2);
    EXPECT_EQ(Helper::Game::GetScore(SparaGame::GameName), 3150);
    // The best level is the one won, while the stored level is already the one to play next.
    EXPECT_EQ(Helper::Game::GetBestLevel(SparaGame::GameName), 1);

    LevelComplete::I->gameObject().SetActive(false);
    // A second visit without the lobby: the form is shown again and StartGame takes the level and
    // score from the store.
    game().gameObject().SetActive(true);
    game().StartGame();
    EXPECT_EQ(game().level(), 2);
    EXPECT_EQ(game().score(), 3150);
}

TEST_F(PairsGame, LeavingDuringALevelKeepsTheRunFromTheLevelsStart) {
    StoreRun(4, 3400);
    OpenGame();
    const auto pairs = PairsOf(FacesSeen());
    UntilPlay();
    TapCard(pairs[0].first);
    TapCard(pairs[0].second);
    // The first pair adds 100 to the 3400 stored. Closing must drop that gain, so the restart
    // below reads 3400 again.
    EXPECT_EQ(game().score(), 3500);
    game().CloseGame();
    RunFor(0.1);
    EXPECT_TRUE(game().cards().empty());
    game().StartGame();
    EXPECT_EQ(game().level(), 4);
    EXPECT_EQ(game().score(), 3400);
}

// --- Scripted runs of the whole game.

TEST(PairsScript, TheRepositoryScriptWinsTheFirstLevelFromMemory) {
    const auto run = testing_support::RunRepositoryScript("pairs-win.script");
    EXPECT_EQ(run.exitStatus, 0);
    // Fatal, because the next line indexes the first entry.
    ASSERT_FALSE(run.state["shown"].empty());
    EXPECT_EQ(run.state["shown"][0], "Forms.LevelComplete");
    EXPECT_EQ(run.TextOf("Score"), "3150 points");
    for (const auto& card : run.state["pairs"]["cards"]) {
        EXPECT_EQ(card["state"], "matched") << card["name"];
    }
    EXPECT_TRUE(run.state["errors"].empty());
}

TEST(PairsScript, TheStateShowsTheBoardAsThePlayerSeesIt) {
    // Three seconds outlast the first board's 2.5 seconds face up, so the tap on card4 counts as
    // the first of a turn and leaves that card alone showing.
    const auto run = testing_support::RunScreens(
        "tap btnPlay\nwait 0.2\ntap btnSpara\nwait 0.2\ntap btnStartGame\nwait 3\ntap card4\nwait "
        "0.1");
    const auto& pairs = run.state["pairs"];
    EXPECT_EQ(pairs["level"], 1);
    EXPECT_EQ(pairs["score"], 1000);
    EXPECT_EQ(pairs["errors"], 4);
    ASSERT_EQ(pairs["cards"].size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const auto& card = pairs["cards"][static_cast<std::size_t>(i)];
        EXPECT_EQ(card["name"], "card" + std::to_string(i));
        EXPECT_EQ(card["state"], i == 4 ? "up" : "down");
        if (i == 4) {
            EXPECT_GE(card["kind"], 0);
        } else {
            // A card lying face down reports -1 in place of its kind, so the state reveals no more
            // than the screen does.
            EXPECT_EQ(card["kind"], -1);
        }
    }
    // The level's section goes with its screen.
    EXPECT_FALSE(testing_support::RunScreens("wait 0.1").state.contains("pairs"));
}

}  // namespace
}  // namespace trio
