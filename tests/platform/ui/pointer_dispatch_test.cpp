/*
 * Drives taps and drags through a real Scene and checks who receives them. Both fixtures hook
 * pointer.Dispatch() into the scene's input stage, so a test only sets the static Input state and
 * runs a frame for the events to reach buttons and drag listeners. PointerTest exercises
 * hit-testing, clicks and tints, while PointerDrag adds a function that finds the objects under a
 * press through physics. Input outlives a single test, hence both fixtures reset it at their start
 * and end. A frame needs the order BeginFrame, then the pointer event, then RunFrame.
 */
#include "platform/ui/pointer_dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/log.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "support/frame_step.h"
#include "support/ui_builders.h"

namespace platform {
namespace {

using testing_support::MakeBox;
using testing_support::MakeScreenCanvas;

using testing_support::kStep;

class PointerTest : public ::testing::Test {
  protected:
    PointerTest() : pointer(scene, {}) {
        Input::Reset();
        scene.stages().input = [this] { pointer.Dispatch(); };
    }
    ~PointerTest() override { Input::Reset(); }

    // The listener records the button's name in clicks, so a test can read which buttons fired and
    // in what order. It is added before any listener of the test's own, and it holds a copy of the
    // name because the argument may be a temporary.
    Button& MakeButton(GameObject& parent, const std::string& name, Rect area) {
        Image& image = MakeBox(parent, name, area, Color::White());
        auto& button = image.gameObject().AddBehaviour<Button>();
        button.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // Press and release go into separate frames, so Dispatch handles the press before it sees the
    // release.
    void Tap(Vec2 down, Vec2 up) {
        Input::BeginFrame();
        Input::PointerDown(down);
        scene.RunFrame(kStep);
        Input::BeginFrame();
        Input::PointerUp(up);
        scene.RunFrame(kStep);
    }

    // Declared above pointer, which takes it in its constructor: members are built in the order of
    // their declaration.
    Scene scene;
    PointerDispatch pointer;
    std::vector<std::string> clicks;
};

TEST_F(PointerTest, TheTopmostGraphicTakesTheHitAcrossCanvasesAndOrders) {
    Canvas& low = MakeScreenCanvas(scene, "Low", 0);
    Canvas& high = MakeScreenCanvas(scene, "High", 5);
    Image& under = MakeBox(high.gameObject(), "Under", {0, 0, 500, 500}, Color::White());
    Image& lowBox = MakeBox(low.gameObject(), "LowBox", {0, 0, 500, 500}, Color::White());
    // A nested canvas that sorts itself above the high one, though it hangs under the low one.
    GameObject& popup = scene.CreateObject("Popup", &low.gameObject());
    popup.MakeRect().SetAnchorMax({1, 1});
    popup.rectTransform()->SetAnchorMin({0, 0});
    auto& popupCanvas = popup.AddBehaviour<Canvas>();
    popupCanvas.overrideSorting = true;
    popupCanvas.sortingOrder = 9;
    popupCanvas.hitTesting = true;
    Image& popupBox = MakeBox(popup, "PopupBox", {100, 100, 50, 50}, Color::White());

    // Order 9 beats 5, and 5 beats 0, whatever the order of creation. {120, 120} lies inside
    // PopupBox, which spans 100 to 150 on both axes, while {20, 20} is outside it and falls to
    // Under.
    EXPECT_EQ(HitTest(scene, {20, 20}), &under);
    EXPECT_EQ(HitTest(scene, {120, 120}), &popupBox);
    // From here each step takes away the current winner, so the hit falls to the next graphic
    // down: PopupBox, Under, LowBox, then nothing.
    popup.SetActive(false);
    EXPECT_EQ(HitTest(scene, {120, 120}), &under) << "hidden objects never take a hit";
    under.raycastTarget = false;
    EXPECT_EQ(HitTest(scene, {20, 20}), &lowBox);
    low.hitTesting = false;
    EXPECT_EQ(HitTest(scene, {20, 20}), nullptr) << "a canvas without hit-testing takes none";
    EXPECT_EQ(HitTest(scene, {700, 700}), nullptr);
}

// btnPlay spans y 100 to 200 and btnMenu y 300 to 400 over the same x, so {150, 350} is on btnMenu
// alone.
TEST_F(PointerTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas");
    Button& play = MakeButton(canvas.gameObject(), "btnPlay", {100, 100, 200, 100});
    MakeButton(canvas.gameObject(), "btnMenu", {100, 300, 200, 100});

    Tap({150, 150}, {150, 350});
    EXPECT_TRUE(clicks.empty()) << "press on one, release on another";
    // The two points may differ as long as both are on the button: {199, 199} is still just inside
    // btnPlay.
    Tap({150, 150}, {199, 199});
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnPlay"}));
    EXPECT_EQ(play.state(), Button::State::Selected);

    Tap({150, 350}, {150, 350});
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnPlay", "btnMenu"}));
    EXPECT_EQ(play.state(), Button::State::Normal) << "a press elsewhere deselects";
}

// Both buttons cover the same area and the later one takes the hit. Being disabled does not make
// it transparent to the pointer, so btnBelow stays silent until the cover is inactive.
TEST_F(PointerTest, ANonInteractableButtonOnTopTakesNoClickAndLetsNoneThrough) {
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas");
    MakeButton(canvas.gameObject(), "btnBelow", {0, 0, 400, 400});
    Button& cover = MakeButton(canvas.gameObject(), "btnCover", {0, 0, 400, 400});
    cover.SetInteractable(false);
    Tap({50, 50}, {50, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(cover.state(), Button::State::Disabled);

    // Made interactable again before it is hidden, so that the second tap can reach btnBelow only
    // because the cover is inactive.
    cover.SetInteractable(true);
    cover.gameObject().SetActive(false);
    Tap({50, 50}, {50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnBelow"}));
}

// The exception has to be caught around each listener by itself: the recorder from MakeButton
// runs, the second throws, and the third still runs. The one error line must hold both the
// object's path and the exception's message.
TEST_F(PointerTest, ListenersRunInOrderAndAFailingOneStopsNoOther) {
    LogCapture log;
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas");
    Button& button = MakeButton(canvas.gameObject(), "btnPlay", {0, 0, 100, 100});
    button.AddListener([] { throw std::runtime_error("no level to start"); });
    button.AddListener([this] { clicks.push_back("third"); });
    Tap({10, 10}, {10, 10});
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnPlay", "third"}));
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find("/Canvas/btnPlay"), std::string::npos);
    EXPECT_NE(log.ErrorLines()[0].find("no level to start"), std::string::npos);
}

TEST_F(PointerTest, PressTintsTheButtonAndReleaseFadesItBack) {
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas");
    Button& button = MakeButton(canvas.gameObject(), "btnPlay", {0, 0, 100, 100});
    // Without a fade the tint reaches its target within the frame, so it can be compared exactly
    // after a single step.
    button.colors.fadeDuration = 0;
    auto* image = button.gameObject().GetBehaviour<Image>();
    Input::BeginFrame();
    Input::PointerDown({10, 10});
    scene.RunFrame(kStep);
    EXPECT_EQ(image->tint(), button.colors.pressed);
    Input::BeginFrame();
    Input::PointerUp({10, 10});
    scene.RunFrame(kStep);
    // A release on the button leaves it selected, as a click does, so the tint goes to the
    // selected colour and not to the normal one.
    EXPECT_EQ(image->tint(), button.colors.selected);
}

// Notes where the pointer went while it dragged this object.
struct DragRecorder : Behaviour, PointerDragListener {
    // One entry for each frame of the drag, repeated points included.
    std::vector<Vec2> drags;
    std::vector<Vec2> releases;
    int cancels = 0;
    void OnPointerDrag(Vec2 point) override { drags.push_back(point); }
    void OnPointerRelease(Vec2 point) override { releases.push_back(point); }
    void OnPointerCancel() override { ++cancels; }
};

// A scene whose drags go to the objects under the press, with one emoji-sized collider on it.
class PointerDrag : public ::testing::Test {
  protected:
    PointerDrag()
        : pointer(scene, [this](Vec2 point) {
              // One object for each collider under the point, in the order physics reports them.
              // An empty list means that the press drags nothing.
              std::vector<GameObject*> objects;
              for (Collider2D* collider : physics.OverlapPointAll(point)) {
                  objects.push_back(&collider->gameObject());
              }
              return objects;
          }) {
        Input::Reset();
        scene.stages().input = [this] { pointer.Dispatch(); };
        GameObject& smile = scene.CreateObject("Smile");
        smile.transform().SetLocalPosition({200, 200});
        smile.AddBehaviour<CircleCollider2D>(50.0f);
        recorder = &smile.AddBehaviour<DragRecorder>();
        // Steps the scene once with no pointer event, so each test starts with a collider that has
        // already been through a frame.
        scene.RunFrame(kStep);
    }
    ~PointerDrag() override { Input::Reset(); }

    // Runs act between BeginFrame and RunFrame, so the input it sets belongs to that frame. An
    // empty act makes a frame in which the pointer does not change.
    template <typename Act>
    void Frame(Act act) {
        Input::BeginFrame();
        act();
        scene.RunFrame(kStep);
    }

    Scene scene;
    Physics2D physics{scene};
    PointerDispatch pointer;
    // Points at a behaviour of the Smile object, so it is valid only as long as the scene keeps
    // that object.
    DragRecorder* recorder = nullptr;
};

// The collider is a circle of radius 50 around {200, 200}, and {210, 190} is about 14 from its
// centre. The later points lie outside the circle, yet the drag stays with the object that was
// pressed.
TEST_F(PointerDrag, APressOnAColliderReportsEveryFrameOfTheDragAndTheRelease) {
    Frame([] { Input::PointerDown({210, 190}); });
    Frame([] { Input::PointerMove({300, 250}); });
    // A frame without movement still reports the drag at the last point, which gives the second
    // {300, 250}. The release frame adds a release but no drag.
    Frame([] {});
    Frame([] { Input::PointerUp({320, 260}); });
    EXPECT_EQ(recorder->drags, (std::vector<Vec2>{{210, 190}, {300, 250}, {300, 250}}));
    EXPECT_EQ(recorder->releases, (std::vector<Vec2>{{320, 260}}));

    // The release lands on the collider, but the target is chosen at the press, and {600, 600}
    // misses the circle.
    Frame([] { Input::PointerDown({600, 600}); });
    Frame([] { Input::PointerUp({200, 200}); });
    EXPECT_EQ(recorder->releases.size(), 1u) << "a press beside the collider drags nothing";
}

// The button's box is centred on the collider, so one press both holds the button and starts a
// drag. Losing focus has to end both, with a cancel in place of a release and no click.
TEST_F(PointerDrag, LosingFocusBreaksTheDragOffAndFreesThePointer) {
    Canvas& canvas = MakeScreenCanvas(scene, "Canvas");
    Image& box = MakeBox(canvas.gameObject(), "btnUnder", {150, 150, 100, 100}, Color::White());
    auto& button = box.gameObject().AddBehaviour<Button>();
    int clicks = 0;
    button.AddListener([&clicks] { ++clicks; });

    Frame([] { Input::PointerDown({200, 200}); });
    Frame([] { Input::FocusChanged(false); });
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(button.state(), Button::State::Normal) << "let go, not clicked";
    // Counted after the focus is lost, because only the late release is under test here: it must
    // add nothing.
    const std::size_t drags = recorder->drags.size();
    Frame([] { Input::PointerUp({200, 200}); });
    EXPECT_EQ(recorder->drags.size(), drags) << "no drag goes on without focus";
    EXPECT_TRUE(recorder->releases.empty());
    EXPECT_EQ(clicks, 0);

    Frame([] { Input::FocusChanged(true); });
    Frame([] { Input::PointerDown({200, 200}); });
    Frame([] { Input::PointerUp({200, 200}); });
    EXPECT_EQ(recorder->releases.size(), 1u) << "the next press drags again";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
