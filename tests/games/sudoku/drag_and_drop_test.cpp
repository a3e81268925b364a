/*
 * Plays drag and drop on a four-by-four sudoku board through simulated pointer input. Each frame
 * the test records pointer events, the scene's input stage dispatches them to the objects that
 * physics finds under the point, and a dropped emoji asks the host whether its cell accepts it.
 * The host is a fake that keeps the solution, counts attempts and notes each question. The tests
 * then compare where the emoji ended, what the host was asked, which sounds were requested and
 * whether the slot holds exactly one emoji again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/messanger.h"
#include "core/reference_size.h"
#include "core/smile.h"
#include "core/sound_clips.h"
#include "games/sudoku/draggable.h"
#include "games/sudoku/drop_host.h"
#include "games/sudoku/drop_zone.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/screen.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_dispatch.h"
#include "support/frame_step.h"
#include "support/ui_builders.h"

namespace trio {
namespace {

using platform::Input;
using platform::Vec2;

using testing_support::kStep;
// Cells and slots are squares of this side; the grid's cells touch.
constexpr float kSide = 200;
// Where the pointer is let go for the emoji, which rides above the finger, to land on a point.
constexpr float kLift = 0.1f * kSide;

// The board of a level, as the screen would answer for it: a fixed solution, attempts that run
// down on every refusal, and a note of everything asked.
class FakeHost : public DropHost {
  public:
    const std::vector<Emoji>& EmojiSudokuValue() const override { return values; }
    bool IsSolvablePosition(const Smile& smile, Position position) override {
        // Noted before the answer, so the list holds accepted and refused drops alike and an empty
        // list means that no cell judged anything.
        judged.push_back(position);
        // An emoji's value is its index in the list. One that is not listed gets the index 4,
        // which no cell of the solution holds, so it is refused.
        const int value = static_cast<int>(
            std::find(values.begin(), values.end(), smile.EmojiType) - values.begin());
        if (solution[position.row][position.column] == value) {
            return true;
        }
        // The question itself costs the attempt, so asking twice about one wrong drop would show
        // in the count.
        --attempts;
        return false;
    }
    void SetMatrixValue(Position position, int value) override {
        written.push_back({position, value});
    }
    // False stands for the time when a new level's given emoji are being placed; drops are then
    // silent.
    bool SmilesOnPositions() const override { return inPlay; }
    int Attempts() const override { return attempts; }
    bool TweenIfFilledRow(int row) override { return Ask("row " + std::to_string(row), rowFull); }
    bool TweenIfFilledCol(int col) override { return Ask("col " + std::to_string(col), colFull); }
    // The note joins the row and column of the cell, so a drop on (1, 2) reads "rect 12".
    bool TweenIfFilledRect(int row, int col) override {
        return Ask("rect " + std::to_string(row) + std::to_string(col), false);
    }

    std::vector<Emoji> values{Emoji::Wink, Emoji::Lol, Emoji::CatFace, Emoji::InLove};
    // Indexed by row, then column. Value 0 is right at (0, 0), (1, 2), (2, 1) and (3, 3), which
    // the tests use to place the first slot's emoji several times.
    std::array<std::array<int, 4>, 4> solution{
        {{0, 1, 2, 3}, {2, 3, 0, 1}, {1, 0, 3, 2}, {3, 2, 1, 0}}};
    int attempts = 3;
    bool inPlay = true;
    bool rowFull = false;
    bool colFull = false;
    std::vector<Position> judged;
    std::vector<std::pair<Position, int>> written;
    std::vector<std::string> tweens;

  private:
    bool Ask(std::string what, bool answer) {
        tweens.push_back(std::move(what));
        return answer;
    }
};

// A board of sixteen touching cells and a tray of four slots below it, each slot holding the
// emoji of its value, played through the pointer as the game wires it.
class DragAndDrop : public ::testing::Test {
  public:
    DragAndDrop()
        : pointer(scene, [this](Vec2 point) {
              // The order of the physics query is passed on unchanged, since it decides which of
              // two touching cells gets a drop first.
              std::vector<platform::GameObject*> objects;
              for (platform::Collider2D* collider : physics.OverlapPointAll(point)) {
                  objects.push_back(&collider->gameObject());
              }
              return objects;
          }) {
        // Messages, input and screen size are static, so each test starts by setting them to known
        // values.
        Messanger::Clear();
        Input::Reset();
        platform::Screen::Set(1080, 1920, 441, "en");
        // Emoji take their size from the screen over the form layout's height.
        ReferenceSize::height = 1920;
        // Dispatching is part of RunFrame. Events recorded by a test therefore have no effect
        // until the frame runs.
        scene.stages().input = [this] { pointer.Dispatch(); };
        effects.Subscribe(Events::PlayEffect, Handler::Of<&DragAndDrop::OnEffect>(this));
        platform::GameObject& board =
            testing_support::MakeScreenCanvas(scene, "Board").gameObject();
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                // Object names count rows and columns from 1, positions from 0: matrix23 is the
                // cell at (1, 2).
                platform::GameObject& cell =
                    Square(board, "matrix" + std::to_string(r + 1) + std::to_string(c + 1),
                           CellCentre({r, c}));
                cells[r][c] = &cell.AddBehaviour<DropZone>(Position{r, c});
            }
        }
        for (int i = 0; i < 4; ++i) {
            slots[i] = &Square(board, "Emoji" + std::to_string(i + 1), SlotCentre(i));
            Draggable::AddNewEmoji(slots[i]->transform(), i, host);
        }
        // One frame passes before the test body, so the board and the tray have started when the
        // first press arrives.
        scene.RunFrame(kStep);
    }
    ~DragAndDrop() override {
        Input::Reset();
        // The subscription holds a pointer to this fixture, so it must end before the fixture
        // does.
        effects.Clear();
        Messanger::Clear();
        ReferenceSize::height = referenceHeight_;
    }

    // Row 0 is at the top while y grows upwards: cell (1, 2) has its centre at (640, 1300). The
    // grid covers x from 140 to 940 and y from 800 to 1600, well above the tray at 300.
    static Vec2 CellCentre(Position p) { return {240 + kSide * p.column, 1500 - kSide * p.row}; }
    static Vec2 SlotCentre(int i) { return {165 + 250.0f * i, 300}; }

    // The emoji in slot `i` now.
    Draggable& TrayEmoji(int i) const {
        // One child rules out both an emoji that was lost and a second one made too early. A
        // failed check does not stop the function, because ASSERT macros need a function that
        // returns nothing.
        EXPECT_EQ(slots[i]->ChildCount(), 1u) << "slot " << i + 1;
        return *slots[i]->Child(0).GetBehaviour<Draggable>();
    }
    // Where an emoji sits when it rests on `parent`: its centre plus the emoji's correction.
    static Vec2 RestingPoint(const Draggable& emoji) {
        // Taken from the current parent, so the same check serves an emoji in its slot and one on
        // a cell.
        const platform::Vec3 at = emoji.transform().parent()->position();
        const platform::Vec3 correct = emoji.gameObject().GetBehaviour<Smile>()->correct;
        return {at.x + correct.x, at.y + correct.y};
    }
    static Vec2 At(const Draggable& emoji) {
        const platform::Vec3 at = emoji.transform().position();
        return {at.x, at.y};
    }

    template <typename Act>
    void Frame(Act act) {
        // Begins a new input frame before the events are recorded. Whatever one act records
        // belongs to the same frame, so a press and a release can arrive together.
        Input::BeginFrame();
        act();
        scene.RunFrame(kStep);
    }
    // Presses on slot `i`, drags over a few frames and lets go where the emoji lands on `drop`.
    void Drag(int i, Vec2 drop) {
        // For a drop on cell (1, 2) at (640, 1300) the finger goes to (640, 1280), since the emoji
        // rides 20 above it. Press, two moves and release take one frame each; the two moves let a
        // test see whether the drag sound repeats.
        const Vec2 from = SlotCentre(i);
        const Vec2 to{drop.x, drop.y - kLift};
        Frame([&] { Input::PointerDown(from); });
        Frame([&] { Input::PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2}); });
        Frame([&] { Input::PointerMove(to); });
        Frame([&] { Input::PointerUp(to); });
    }
    void RunFor(double seconds) {
        const double until = platform::Time::time() + seconds;
        // The small margin absorbs rounding in the summed steps, which could otherwise leave the
        // time just short of the end and cost one frame too many.
        while (platform::Time::time() + 1e-9 < until) {
            scene.RunFrame(kStep);
        }
    }
    bool ShowsMarker(Position p) const {
        // Cells are built without an image of their own, and an emoji sits on a child object, so
        // an image on the cell can only be the marker.
        const auto* image = cells[p.row][p.column]->gameObject().GetBehaviour<platform::Image>();
        return image != nullptr;
    }

    // Members are constructed in this order and destroyed in reverse. The physics and the pointer
    // dispatch both take the scene, so it has to come first and outlive them.
    platform::Scene scene;
    platform::Physics2D physics{scene};
    platform::PointerDispatch pointer;
    FakeHost host;
    std::array<std::array<DropZone*, 4>, 4> cells{};
    std::array<platform::GameObject*, 4> slots{};
    std::vector<std::string> played;

  private:
    // A square of kSide centred on `centre`, pivoted at its centre as the screen sets it.
    static platform::GameObject& Square(platform::GameObject& parent, const std::string& name,
                                        Vec2 centre) {
        platform::GameObject& object = parent.scene().CreateObject(name, &parent);
        platform::RectTransform& rect = object.MakeRect();
        // Both anchors lie on the parent's lower-left corner, so the anchored position is the
        // distance of the centre from that corner and matches the coordinates given to the
        // pointer.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({kSide, kSide});
        rect.SetAnchoredPosition(centre);
        return object;
    }
    void OnEffect(const MessageArg& path) { played.push_back(path.AsText()); }

    // Read by the member initialiser, before the constructor's body sets the height to 1920, so it
    // holds the value the destructor has to restore.
    float referenceHeight_ = ReferenceSize::height;
    Subscriptions effects;
};

std::string Effect(std::string_view name) {
    // Play requests carry a clip's path, so a name has to be turned into that form before it is
    // compared with the recorded ones.
    return SoundClips::Effect(name);
}

TEST_F(DragAndDrop, TheRightEmojiOnAFreeCellStaysThereAndTheSlotGetsAFreshOne) {
    Draggable& wink = TrayEmoji(0);
    Drag(0, CellCentre({1, 2}));

    // The emoji now belongs to the cell: it is moved under the cell's object, not just drawn over
    // it.
    EXPECT_EQ(&wink.transform().parent()->gameObject(), &cells[1][2]->gameObject());
    EXPECT_EQ(At(wink), RestingPoint(wink)) << "at the cell's centre";
    EXPECT_EQ(wink.position(), (Position{1, 2}));
    EXPECT_EQ(cells[1][2]->smile(), wink.gameObject().GetBehaviour<Smile>());
    EXPECT_EQ(host.judged, (std::vector<Position>{{1, 2}}));
    EXPECT_EQ(host.written, (std::vector<std::pair<Position, int>>{{{1, 2}, 0}}));
    // The region is asked last, and only because neither the row nor the column was full.
    EXPECT_EQ(host.tweens, (std::vector<std::string>{"row 1", "col 2", "rect 12"}));
    EXPECT_EQ(played, (std::vector<std::string>{Effect(SoundClips::DragAndDrop),
                                                Effect(SoundClips::Acceptably)}))
        << "the drag sound once for a drag of several frames";

    // The slot was refilled during the drop, with a new object of the same value that rests there
    // and has no cell yet.
    Draggable& fresh = TrayEmoji(0);
    EXPECT_NE(&fresh, &wink);
    EXPECT_EQ(fresh.sudokuValue, 0);
    EXPECT_EQ(fresh.gameObject().GetBehaviour<Smile>()->EmojiType, Emoji::Wink);
    EXPECT_EQ(fresh.position(), Draggable::defPos);
    EXPECT_EQ(At(fresh), RestingPoint(fresh));
}

TEST_F(DragAndDrop, TheEmojiRidesATenthOfItsSlotAboveTheFinger) {
    Draggable& lol = TrayEmoji(1);
    Frame([&] { Input::PointerDown(SlotCentre(1)); });
    Frame([&] { Input::PointerMove({700, 900}); });
    // Checked while the pointer is still down: with the finger at y = 900 the emoji is at 920.
    EXPECT_EQ(At(lol), (Vec2{700, 900 + kLift}));
    Frame([&] { Input::PointerUp({700, 900}); });
}

TEST_F(DragAndDrop, AFilledRowOrColumnSkipsTheRegion) {
    struct Case {
        bool rowFull, colFull;
        Position cell;  // where value 0 is right
    };
    // Each case has a different cell where value 0 is right, because earlier emoji stay placed. A
    // full row does not stop the question about the column; only the region is left out.
    const Case cases[] = {{true, false, {0, 0}}, {false, true, {1, 2}}, {true, true, {2, 1}}};
    for (const Case& c : cases) {
        host.tweens.clear();
        host.rowFull = c.rowFull;
        host.colFull = c.colFull;
        Drag(0, CellCentre(c.cell));
        EXPECT_EQ(host.tweens, (std::vector<std::string>{"row " + std::to_string(c.cell.row),
                                                         "col " + std::to_string(c.cell.column)}))
            << c.rowFull << c.colFull;
    }
}

TEST_F(DragAndDrop, AWrongEmojiCountsAnAttemptAndShowsOneMarkerForASecondAndAHalf) {
    const Position cell{0, 1};  // wants value 1
    Drag(0, CellCentre(cell));
    // The time of the first refusal, from which the marker's life is measured below.
    const double refused = platform::Time::time();
    Draggable& wink = TrayEmoji(0);
    EXPECT_EQ(wink.position(), Draggable::defPos);
    EXPECT_EQ(At(wink), RestingPoint(wink)) << "back at its slot's centre";
    EXPECT_TRUE(cells[0][1]->IsEmpty());
    EXPECT_TRUE(ShowsMarker(cell));
    const auto* marker = cells[0][1]->gameObject().GetBehaviour<platform::Image>();
    ASSERT_NE(marker->sprite, nullptr) << "sprite 9 of \"elems\"";
    EXPECT_TRUE(host.written.empty());

    RunFor(0.5);
    // Value 2 is wrong here as well, so the cell refuses a second time while its marker is still
    // up, and the attempts go from 2 to 1.
    Drag(2, CellCentre(cell));
    EXPECT_EQ(host.judged, (std::vector<Position>{cell, cell}));
    EXPECT_EQ(host.attempts, 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), Effect(SoundClips::Unacceptably)), 2);
    int markers = 0;
    // All behaviours are walked because GetBehaviour returns a single one and could not reveal a
    // second marker.
    for (std::size_t i = 0; i < cells[0][1]->gameObject().BehaviourCount(); ++i) {
        markers +=
            dynamic_cast<platform::Image*>(&cells[0][1]->gameObject().BehaviourAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(markers, 1) << "no second marker";

    // The current time cancels out, so this runs until two steps before 1.5 s after the first
    // refusal, however long the second drag took. Three more steps then pass the end. Had the
    // second refusal restarted the time, the marker would still be there.
    RunFor(refused + DropZone::kMarkerSeconds - 2 * kStep - platform::Time::time());
    EXPECT_TRUE(ShowsMarker(cell)) << "1.5 s from the first refusal";
    RunFor(3 * kStep);
    EXPECT_FALSE(ShowsMarker(cell));
}

TEST_F(DragAndDrop, TheRefusalThatUsesTheLastAttemptPlaysNoRefusalSound) {
    // The drop takes the count from 1 to 0, and the sound depends on the count after the refusal.
    // The marker does not depend on it.
    host.attempts = 1;
    Drag(0, CellCentre({0, 1}));
    EXPECT_EQ(host.attempts, 0);
    EXPECT_EQ(std::count(played.begin(), played.end(), Effect(SoundClips::Unacceptably)), 0);
    EXPECT_TRUE(ShowsMarker({0, 1}));
}

TEST_F(DragAndDrop, TheRightEmojiDroppedOnAMarkedCellTakesTheMarkerDown) {
    Drag(0, CellCentre({0, 1}));
    ASSERT_TRUE(ShowsMarker({0, 1}));
    RunFor(0.2);
    Drag(1, CellCentre({0, 1}));  // Lol, the cell's value
    ASSERT_FALSE(cells[0][1]->IsEmpty());
    EXPECT_FALSE(ShowsMarker({0, 1}));
    // Runs past the moment when the refused drop's marker would have ended, to show that this
    // leftover time neither brings a marker back nor disturbs the placed emoji.
    RunFor(DropZone::kMarkerSeconds);
    EXPECT_FALSE(ShowsMarker({0, 1}));
    EXPECT_FALSE(cells[0][1]->IsEmpty());
}

TEST_F(DragAndDrop, AHiddenCellTakesItsMarkerDown) {
    Drag(0, CellCentre({0, 1}));
    ASSERT_TRUE(ShowsMarker({0, 1}));
    // Hiding the parent hides the cell with it. Only two frames pass before the last check, and
    // the marker must not return when the board is shown again.
    scene.Find("/Board")->SetActive(false);
    scene.RunFrame(kStep);
    scene.Find("/Board")->SetActive(true);
    scene.RunFrame(kStep);
    EXPECT_FALSE(ShowsMarker({0, 1}));
}

TEST_F(DragAndDrop, EveryOtherEndOfADragPutsTheEmojiBackInItsSlotWithNoAttempt) {
    Drag(1, CellCentre({0, 1}));  // Lol placed at (0, 1)
    host.judged.clear();
    played.clear();
    struct Case {
        const char* what;
        // The action gets the fixture as an argument and uses its helpers through a base
        // reference, which C++ allows here only because they are public and not protected.
        std::function<void(DragAndDrop&)> act;
    };
    const Case cases[] = {
        {"outside the grid",
         [](DragAndDrop& t) {
             // The point (900, 700) lies between the grid, which ends at y = 800, and the tray,
             // which ends at 400.
             t.Drag(0, {900, 700});
         }},
        {"on a taken cell",
         [](DragAndDrop& t) {
             t.Drag(0, CellCentre({0, 1}));
         }},
        {"let go outside the window",
         [](DragAndDrop& t) {
             t.Drag(0, {-400, 2500});
         }},
        {"pressed and let go over a free cell in one frame",
         [](DragAndDrop& t) {
             // Value 0 is right at (0, 0). If this drop counted, it would be accepted and fill the
             // cell, which the checks below would catch.
             t.Frame([] {
                 Input::PointerDown(SlotCentre(0));
                 Input::PointerMove(CellCentre({0, 0}));
                 Input::PointerUp(CellCentre({0, 0}));
             });
         }},
        {"focus lost over a free cell",
         [](DragAndDrop& t) {
             t.Frame([] { Input::PointerDown(SlotCentre(0)); });
             t.Frame([] {
                 Input::PointerMove({CellCentre({0, 0}).x, CellCentre({0, 0}).y - kLift});
             });
             // Losing focus ends the drag. The release that follows comes over a free cell where
             // the emoji would fit, and must no longer count as a drop.
             t.Frame([] { Input::FocusChanged(false); });
             t.Frame([] { Input::PointerUp(CellCentre({0, 0})); });
             t.Frame([] { Input::FocusChanged(true); });
         }},
    };
    for (const Case& c : cases) {
        Draggable& wink = TrayEmoji(0);
        c.act(*this);
        // The same object must still be in the slot; a fresh copy in its place would mean that the
        // old one had been given away.
        EXPECT_EQ(&TrayEmoji(0), &wink) << c.what;
        EXPECT_EQ(At(wink), RestingPoint(wink)) << c.what;
        EXPECT_EQ(wink.position(), Draggable::defPos) << c.what;
        EXPECT_TRUE(host.judged.empty()) << c.what;
        EXPECT_TRUE(cells[0][0]->IsEmpty()) << c.what;
    }
    // Placing the second slot's emoji was right and cost nothing, so the count is still the
    // initial 3.
    EXPECT_EQ(host.attempts, 3);
}

TEST_F(DragAndDrop, FastDragsOneAfterAnotherEachFindTheEmojiInTheSlot) {
    // Value 0 is right at (0, 0) and (1, 2), wrong at (0, 1); one frame each way.
    for (const Position cell : {Position{0, 1}, Position{0, 0}, Position{0, 1}, Position{1, 2}}) {
        // Press, move and release take three frames with no pause before the next press. The slot
        // must therefore hold an emoji in the very next frame, whether the last one went back to
        // it or was replaced.
        const Vec2 to{CellCentre(cell).x, CellCentre(cell).y - kLift};
        Frame([] { Input::PointerDown(SlotCentre(0)); });
        Frame([&] { Input::PointerMove(to); });
        Frame([&] { Input::PointerUp(to); });
    }
    EXPECT_EQ(host.judged.size(), 4u) << "every drop on a free cell is judged";
    // The two refused drops write nothing; the accepted ones appear in the order they were made.
    EXPECT_EQ(host.written, (std::vector<std::pair<Position, int>>{{{0, 0}, 0}, {{1, 2}, 0}}));
    EXPECT_EQ(TrayEmoji(0).position(), Draggable::defPos);
}

TEST_F(DragAndDrop, APlacedEmojiStaysOnItsCell) {
    Drag(0, CellCentre({0, 0}));
    Draggable& placed = *cells[0][0]->gameObject().Child(0).GetBehaviour<Draggable>();
    host.judged.clear();
    played.clear();
    const Vec2 centre = At(placed);
    Frame([&] { Input::PointerDown(centre); });
    // Value 0 would also be right at (2, 1), so an emoji that could still be dragged would be
    // accepted there and change its position.
    Frame([&] { Input::PointerMove(CellCentre({2, 1})); });
    EXPECT_EQ(At(placed), centre) << "it does not follow the pointer";
    Frame([&] { Input::PointerUp(CellCentre({2, 1})); });
    EXPECT_EQ(At(placed), centre);
    EXPECT_EQ(placed.position(), (Position{0, 0}));
    EXPECT_TRUE(host.judged.empty());
    EXPECT_TRUE(played.empty());
}

TEST_F(DragAndDrop, OnTheEdgeOfTwoFreeCellsTheCellOnTopAloneJudgesTheDrop) {
    // The edge between (1, 0), which wants 2, and (1, 1), which wants 3; (1, 1) is drawn later,
    // on top, and the physics query gives it first.
    const Vec2 edge{CellCentre({1, 0}).x + kSide / 2, CellCentre({1, 0}).y};
    // The edge is at x = 340, y = 1300. Value 2 would fit the cell below, but the upper one judges
    // first and its refusal ends the drop, at the cost of a single attempt.
    Drag(2, edge);
    EXPECT_EQ(host.judged, (std::vector<Position>{{1, 1}}));
    EXPECT_EQ(host.attempts, 2) << "refused there, and not tried again on (1, 0)";
    EXPECT_TRUE(cells[1][0]->IsEmpty());
    EXPECT_EQ(TrayEmoji(2).position(), Draggable::defPos);

    host.judged.clear();
    Draggable& love = TrayEmoji(3);
    Drag(3, edge);
    EXPECT_EQ(host.judged, (std::vector<Position>{{1, 1}}));
    EXPECT_EQ(love.position(), (Position{1, 1})) << "taken, and not moved on to (1, 0)";
    EXPECT_TRUE(cells[1][0]->IsEmpty());

    host.judged.clear();
    // The upper cell is taken now and does not judge, so the drop passes to (1, 0), where value 2
    // is right.
    Drag(2, edge);
    EXPECT_EQ(host.judged, (std::vector<Position>{{1, 0}})) << "the free one of the two";
    EXPECT_EQ(host.written, (std::vector<std::pair<Position, int>>{{{1, 1}, 3}, {{1, 0}, 2}}));
}

TEST_F(DragAndDrop, GivenEmojiOfANewLevelArePlacedSilentlyAndStillRefillTheTray) {
    host.inPlay = false;
    Draggable& wink = TrayEmoji(0);
    // Called directly, without the pointer, as for emoji that a level gives. The value is written
    // and the slot refilled as in play, but no sound is requested and no row, column or region is
    // asked about.
    wink.SetToDropZone(cells[3][3]->transform(), *cells[3][3]);
    EXPECT_EQ(wink.position(), (Position{3, 3}));
    EXPECT_EQ(At(wink), RestingPoint(wink));
    EXPECT_EQ(host.written, (std::vector<std::pair<Position, int>>{{{3, 3}, 0}}));
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(host.tweens.empty());
    EXPECT_NE(&TrayEmoji(0), &wink);
    EXPECT_FALSE(cells[3][3]->IsEmpty());

    scene.Destroy(wink.gameObject());
    // The cell counts as empty as soon as the destruction is requested, before a frame has run, so
    // it can be filled again in the same frame.
    EXPECT_TRUE(cells[3][3]->IsEmpty()) << "the screen frees a cell by destroying its emoji";
    scene.RunFrame(kStep);
    EXPECT_TRUE(cells[3][3]->IsEmpty());
}

}  // namespace
}  // namespace trio
