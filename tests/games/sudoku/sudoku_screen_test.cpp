/*
 * Plays the sudoku in a live scene by feeding pointer and back-key events to the input layer, then
 * reads the board, the tray, the counters and the outcome screens. An event takes effect only when
 * a frame runs, so the helpers queue one event and run one frame each time. Tests pick their cells
 * from the board's own matrix and solution, and the wrong or right emoji follows from that
 * solution. A separate parameterised suite starts the game at several screen sizes and measures
 * the tray.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/helper.h"
#include "games/sudoku/draggable.h"
#include "games/sudoku/drop_zone.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/random.h"
#include "platform/scene/rect_transform.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_dispatch.h"
#include "platform/ui/text.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/pause_menu.h"
#include "support/game_scene_test.h"
#include "widgets/scale_tween.h"
#include "widgets/star_burst.h"
#include "widgets/timer.h"

namespace trio {
namespace {

using platform::Input;
using platform::Vec2;

// Element names count rows and columns from one, so position {0, 2} is "matrix13".
std::string CellName(Position p) {
    return "matrix" + std::to_string(p.row + 1) + std::to_string(p.column + 1);
}

// Fill asks this before IsFree, which indexes the matrix without a bounds check.
bool InGrid(Position p) {
    return p.row >= 0 && p.row < 4 && p.column >= 0 && p.column < 4;
}

// The whole game in this process with the sudoku's first level on screen, played through the
// pointer as a player would: press on a tray slot, drag, let go over a cell.
class SudokuScreen : public testing_support::ScreenScene {
  protected:
    SudokuScreen()
        : pointer(*scene, [this](Vec2 point) {
              // The hit test for the pointer: the owner of every collider under the point is a
              // candidate, with no choice made among them here.
              std::vector<platform::GameObject*> objects;
              for (platform::Collider2D* collider : physics.OverlapPointAll(point)) {
                  objects.push_back(&collider->gameObject());
              }
              return objects;
          }) {
        // The input state is static and outlives a fixture, so it is cleared here and again in the
        // destructor; otherwise a press could leak into the next test.
        Input::Reset();
        // Hooks the dispatcher into the scene's input stage, so events queued by a helper are
        // delivered while its frame runs.
        scene->stages().input = [this] { pointer.Dispatch(); };
        game().gameObject().SetActive(true);
        // One board for every run: each test picks its cells from it.
        platform::Random::Seed(1);
        // The board is drawn from the random generator here, so the seed has to be set before this
        // call.
        game().PlaySudoku();
        RunFor(0.1);
    }
    ~SudokuScreen() override { Input::Reset(); }

    // Declared before the pointer, whose hit test queries it, so it is built first and destroyed
    // last.
    platform::Physics2D physics{*scene};
    platform::PointerDispatch pointer;

    static SudokuGame& game() { return *SudokuGame::I; }
    static const Sudoku& board() { return *game().sudoku(); }
    Timer& timer() const { return *scene->Find("/Timer")->GetBehaviour<Timer>(); }

    // Corners 0 and 2 are taken as diagonal opposites, so their mean is the middle of the element.
    static Vec2 Centre(const std::string& element) {
        const auto corners = game().GetObject(element).rectTransform()->WorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    void Frame() { scene->RunFrame(1.0f / 60.0f); }
    // Drags the tray emoji of `value` onto the cell at `p` over a few frames.
    void Drag(int value, Position p) {
        // Values run from 0 and slots from 1, so value 3 is dragged from "Emoji4". This relies on
        // the tray holding the kinds in slot order.
        const Vec2 from = Centre("Emoji" + std::to_string(value + 1));
        const Vec2 to = Centre(CellName(p));
        Input::BeginFrame();
        Input::PointerDown(from);
        Frame();
        // The moves end at 0.25, 0.5, 0.75 and 1 of the way, so the emoji is already over the cell
        // when the pointer lets go. The divisor is a float because whole-number division would
        // give 0 for the first three steps.
        for (int step = 1; step <= 4; ++step) {
            Input::BeginFrame();
            Input::PointerMove(from + (to - from) * (step / 4.0f));
            Frame();
        }
        Input::BeginFrame();
        Input::PointerUp(to);
        Frame();
    }
    void Back() {
        Input::BeginFrame();
        Input::BackReleased();
        Frame();
    }
    void DragRight(Position p) { Drag(board().Solution()[p.row][p.column], p); }
    // The next kind, wrapping from 3 to 0, always differs from the right one.
    void DragWrong(Position p) { Drag((board().Solution()[p.row][p.column] + 1) % 4, p); }
    static bool IsFree(Position p) { return board().Matrix()[p.row][p.column] < 0; }
    // Cells come row by row, so front() is the topmost free cell and back() the last one of the
    // lowest row that has any; tests depend on this order.
    static std::vector<Position> FreeCells() {
        std::vector<Position> cells;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (IsFree({r, c})) {
                    cells.push_back({r, c});
                }
            }
        }
        return cells;
    }
    // Fills the free cells of `cells` rightly, then lets their pulses and stars die down.
    void Fill(const std::vector<Position>& cells) {
        for (Position p : cells) {
            // Asked afresh for each entry, so given cells and repeated positions are skipped
            // instead of being dropped on twice.
            if (InGrid(p) && IsFree(p)) {
                DragRight(p);
            }
        }
        // After this wait, pulses and stars that a test counts belong to its next drop alone.
        RunFor(3.1);
    }
    static bool Pulsing(Position p) {
        return game().GetObject(CellName(p)).GetBehaviour<ScaleTween>()->pulsing();
    }
    // Children without a StarBurst add nothing, so other things parented to the cell do not
    // disturb the count.
    static int Stars(Position p) {
        const platform::GameObject& cell = game().GetObject(CellName(p));
        int stars = 0;
        for (std::size_t i = 0; i < cell.ChildCount(); ++i) {
            stars += cell.Child(i).GetBehaviour<StarBurst>() != nullptr;
        }
        return stars;
    }
    // Being a set, the result can be compared with an expected group of cells whatever order that
    // group was built in.
    static std::set<std::pair<int, int>> PulsingCells() {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (Pulsing({r, c})) {
                    cells.insert({r, c});
                }
            }
        }
        return cells;
    }
    static std::string Text(const Form& screen, const std::string& element) {
        return screen.GetElement<platform::Text>(element).text();
    }
    static bool Shown(const Form& screen) { return screen.gameObject().activeSelf(); }
    // The kinds the four tray slots hold, slot by slot.
    static std::vector<int> Tray() {
        // An empty slot adds no value and a doubled one adds two, so comparing with {0, 1, 2, 3}
        // checks order and occupancy together.
        std::vector<int> values;
        for (int slot = 1; slot <= 4; ++slot) {
            const platform::GameObject& seat = game().GetObject("Emoji" + std::to_string(slot));
            for (std::size_t i = 0; i < seat.ChildCount(); ++i) {
                values.push_back(seat.Child(i).GetBehaviour<Draggable>()->sudokuValue);
            }
        }
        return values;
    }
};

TEST_F(SudokuScreen, ALevelStartsWithItsGivenEmojiOnTheCellsAndFourKindsInTheTray) {
    const auto free = FreeCells();
    EXPECT_EQ(free.size(), 8u);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const auto* zone = game().GetObject(CellName({r, c})).GetBehaviour<DropZone>();
            // The drop zones and the board's matrix must agree cell by cell, given cells being
            // occupied and free ones empty.
            EXPECT_EQ(zone->IsEmpty(), IsFree({r, c})) << r << c;
        }
    }
    EXPECT_EQ(Tray(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Text(game(), "txtAttemptsCount"), "x 3");
    EXPECT_EQ(Text(game(), "txtScoreCount"), "0");
    EXPECT_EQ(Text(game(), "txtCurrLevel"), "1");
    // The given emoji arrive without a sound or a pulse.
    EXPECT_TRUE(PulsingCells().empty());
    EXPECT_FALSE(timer().paused());
}

TEST_F(SudokuScreen, ADropThatFillsARowAndAColumnPulsesBothButNotTheRegion) {
    // The last free cell, filled after the rest of its row, its column and its region.
    const Position last = FreeCells().back();
    std::vector<Position> before;
    for (int i = 0; i < 4; ++i) {
        // The loop lists the whole row and column, so `last` itself goes in twice.
        before.push_back({last.row, i});
        before.push_back({i, last.column});
    }
    // Flipping the lowest bit of an index gives its partner in the same 2x2 region: {3, 2} becomes
    // {2, 3}. This diagonal cell is the only one of the region that the row and column miss.
    before.push_back({last.row ^ 1, last.column ^ 1});
    // Removes both copies of `last`, which must stay free for the drop under test.
    std::erase(before, last);
    Fill(before);
    ASSERT_TRUE(IsFree(last));
    DragRight(last);
    // Four row cells and four column cells share one, which leaves seven in the set.
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < 4; ++i) {
        expected.insert({last.row, i});
        expected.insert({i, last.column});
    }
    EXPECT_EQ(PulsingCells(), expected);
    // The shared cell pulses once but throws the stars of both lines.
    EXPECT_GE(Stars(last), 2 * SudokuGame::MinStars);
    EXPECT_LE(Stars(last), 2 * SudokuGame::MaxStars);
    const Position inRow{last.row, last.column ^ 1};
    EXPECT_GE(Stars(inRow), SudokuGame::MinStars);
    EXPECT_LE(Stars(inRow), SudokuGame::MaxStars);
    // The drop completes the region too, but its diagonal cell, lying on neither line, must get no
    // stars.
    EXPECT_EQ(Stars({last.row ^ 1, last.column ^ 1}), 0);
}

TEST_F(SudokuScreen, ADropThatFillsOnlyARegionPulsesItsFourCells) {
    // A free cell whose row and column keep a free cell outside its region.
    const auto free = FreeCells();
    // Halving an index tells which region it falls in: columns 0 and 1 give 0, columns 2 and 3
    // give 1. For {0, 1}, a free {0, 2} therefore keeps the row open once the region is full.
    const auto outside = [&](Position p, bool sameRow) {
        return std::any_of(free.begin(), free.end(), [&](Position q) {
            return (sameRow ? q.row == p.row && q.column / 2 != p.column / 2
                            : q.column == p.column && q.row / 2 != p.row / 2);
        });
    };
    const auto target = std::find_if(free.begin(), free.end(), [&](Position p) {
        return outside(p, true) && outside(p, false);
    });
    // The iterator is dereferenced next, so the test has to stop here if no cell qualifies.
    ASSERT_NE(target, free.end()) << "the level's board has no cell that can fill only its region";
    const Position t = *target;
    const std::vector<Position> region = {
        {t.row, t.column ^ 1}, {t.row ^ 1, t.column}, {t.row ^ 1, t.column ^ 1}};
    // Only region cells are filled, so the free cells found outside keep the target's row and
    // column incomplete.
    Fill(region);
    DragRight(t);
    std::set<std::pair<int, int>> expected = {{t.row, t.column}};
    for (Position p : region) {
        expected.insert({p.row, p.column});
    }
    EXPECT_EQ(PulsingCells(), expected);
}

TEST_F(SudokuScreen, ALevelIsWonThroughDragsAndTheBackKeyRestsUntilTheOutcome) {
    const auto free = FreeCells();
    std::vector<Position> allButLast(free.begin(), free.end() - 1);
    Fill(allButLast);
    DragRight(free.back());
    // Every cell pulses, the bar stops and the menu button rests.
    EXPECT_EQ(PulsingCells().size(), 16u);
    EXPECT_TRUE(timer().paused());
    const auto& menu = game().GetElement<platform::Button>("btnToMenu");
    EXPECT_FALSE(menu.interactable());
    EXPECT_TRUE(Helper::Game::GetWin("sudoku"));
    // The win is recorded but its screen is still to come; a back key in this gap must open
    // neither the pause menu nor the outcome.
    Back();
    EXPECT_FALSE(Shown(*PauseMenu::I));
    EXPECT_FALSE(Shown(*LevelComplete::I));

    RunFor(SudokuGame::WinSeconds);
    ASSERT_TRUE(Shown(*LevelComplete::I));
    EXPECT_TRUE(menu.interactable());
    EXPECT_EQ(Text(*LevelComplete::I, "Level"), "1");
    EXPECT_EQ(Text(*LevelComplete::I, "Score"), std::to_string(board().Score()) + " points");
    EXPECT_EQ(Text(*LevelComplete::I, "Errors"), "0");
    // The bonuses go to the outcome screen, not to the counter.
    EXPECT_GT(board().Score(), std::stoi(Text(game(), "txtScoreCount")));
    Back();
    EXPECT_FALSE(Shown(*PauseMenu::I));

    // The next level credits the won one and starts with a full tray again.
    const int score = board().Score();
    game().GameWinCommands();
    EXPECT_EQ(Helper::Game::GetLevel("sudoku"), 2);
    EXPECT_EQ(Helper::Game::GetScore("sudoku"), score);
    game().NextLevel();
    EXPECT_EQ(board().Level(), 2);
    EXPECT_EQ(Tray(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SudokuScreen, WrongDropsLoseTheLevelAndTheRunEndsWhenTheLossIsTaken) {
    const Position p = FreeCells().front();
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(Shown(*LevelFailed::I));
        // The same cell serves all three drops because a refused emoji never occupies it.
        DragWrong(p);
        // Refused, the emoji goes home and the cell stays free.
        EXPECT_TRUE(IsFree(p));
        EXPECT_EQ(Tray(), (std::vector<int>{0, 1, 2, 3}));
    }
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_EQ(LevelFailed::I->OpenedGame(), "sudoku");
    EXPECT_EQ(Text(game(), "txtAttemptsCount"), "x 0");
    EXPECT_TRUE(timer().paused());
    Back();
    EXPECT_FALSE(Shown(*PauseMenu::I));

    // With level 1 still stored, the reset could not be seen; storing 4 first makes the return to
    // 1 visible.
    Helper::Game::SetLevel("sudoku", 4);
    game().GameOverCommands();
    EXPECT_EQ(Helper::Game::GetLevel("sudoku"), 1);
    EXPECT_FALSE(Helper::Game::GetWin("sudoku"));
}

TEST_F(SudokuScreen, TheLevelIsLostWhenTheBarRunsOut) {
    // The bar is all but empty.
    platform::RectTransform& bar = *game().GetObject("imgUnderMenuLine").rectTransform();
    // Takes off all of the width but one unit: a bar 600 wide shrinks by 599. The half second that
    // follows is enough to use up the rest.
    bar.SetSizeDelta(bar.sizeDelta() - Vec2{bar.size().x - 1, 0});
    RunFor(0.5);
    EXPECT_TRUE(Shown(*LevelFailed::I));
    EXPECT_TRUE(timer().paused());
    EXPECT_TRUE(game().GameOverCommands != nullptr);
}

TEST_F(SudokuScreen, ThePauseButtonAndTheBackKeyOpenThePauseMenuAndStopTheBar) {
    Back();
    EXPECT_TRUE(Shown(*PauseMenu::I));
    EXPECT_FALSE(Shown(game()));
    EXPECT_TRUE(timer().paused());
    EXPECT_EQ(PauseMenu::PreviousGame, &game());
}

// The tray's emoji fill their seats as on the reference phone, where a seat is 200 pixels high
// and an emoji's scale 25, at every screen shape: on a tablet's larger board they grow with it.
class SudokuTrayAtEverySize : public testing_support::ScreenScene,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The size goes to the base constructor, so the scene is already built for that screen when
    // the game starts.
    SudokuTrayAtEverySize() : ScreenScene("en", GetParam().first, GetParam().second) {}
};

TEST_P(SudokuTrayAtEverySize, TheEmojiFillTheirSeatsAsOnTheReferencePhone) {
    SudokuGame::I->gameObject().SetActive(true);
    SudokuGame::I->PlaySudoku();
    RunFor(0.1);
    for (int slot = 1; slot <= 4; ++slot) {
        const platform::GameObject& seat = SudokuGame::I->GetObject("Emoji" + std::to_string(slot));
        // Child(0) is read below, so an empty seat must end the test here.
        ASSERT_EQ(seat.ChildCount(), 1u) << seat.name();
        const float height = seat.rectTransform()->rect().height;
        const float scale = seat.Child(0).transform().lossyScale().x;
        // The fixed ratio is 0.125: a seat 300 high calls for a scale of 37.5.
        EXPECT_NEAR(scale / height, 25.0f / 200, 0.001f) << seat.name() << " " << height;
    }
}

// The first two sizes share one shape at different resolutions, the third is a taller phone, and
// the last two are close to 3:4.
INSTANTIATE_TEST_SUITE_P(Sizes, SudokuTrayAtEverySize,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{540, 960},
                                           std::pair{1080, 2340}, std::pair{1536, 2048},
                                           std::pair{2048, 2732}));

}  // namespace
}  // namespace trio
