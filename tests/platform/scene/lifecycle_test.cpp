/*
 * Runs small scenes frame by frame and compares what the behaviours did with an expected journal.
 * Behaviours append "name:Step" to a list owned by the test, and some tests add "--" to mark a
 * boundary, so one comparison covers order, repetition and steps that must not happen. Objects are
 * shown, hidden, added to and destroyed both between frames and from within a step, which
 * separates changes that act at once from those that wait for a later pass or the end of the
 * frame. The last tests cover throwing steps and the object tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace platform {
namespace {

using testing_support::kStep;

// Writes every step it takes, as "name:Step", into a shared journal.
class Recorder : public Behaviour {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

  protected:
    void Wake() override { Note("Wake"); }
    void OnShown() override { Note("OnShown"); }
    void Start() override { Note("Start"); }
    void Frame() override { Note("Frame"); }
    void LateFrame() override { Note("LateFrame"); }
    void OnHidden() override { Note("OnHidden"); }
    void OnDestroyed() override { Note("OnDestroyed"); }

  private:
    void Note(const char* step) { journal_.push_back(name_ + ":" + step); }

    // Held by reference, so the journal has to outlive the scene: teardown still notes OnHidden
    // and OnDestroyed. The tests declare it before the scene for that reason.
    std::vector<std::string>& journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, StepsComeInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject&, Journal&)> act;
        Journal expected;
    };
    const Case cases[] = {
        {"added to a shown object: wake and shown at once, start before the first frame",
         [](Scene& scene, GameObject& object, Journal& journal) {
             object.AddBehaviour<Recorder>(journal, "a");
             // What stands before the mark happened inside AddBehaviour, with no frame run yet.
             journal.push_back("--");
             scene.RunFrame(kStep);
             scene.RunFrame(kStep);
         },
         {"a:Wake", "a:OnShown", "--", "a:Start", "a:Frame", "a:LateFrame", "a:Frame",
          "a:LateFrame"}},
        {"added to a hidden object: nothing until it is shown",
         [](Scene& scene, GameObject& object, Journal& journal) {
             object.SetActive(false);
             object.AddBehaviour<Recorder>(journal, "a");
             scene.RunFrame(kStep);
             journal.push_back("--");
             object.SetActive(true);
             scene.RunFrame(kStep);
         },
         {"--", "a:Wake", "a:OnShown", "a:Start", "a:Frame", "a:LateFrame"}},
        {"hiding a parent hides its shown children; showing again wakes nobody twice",
         [](Scene& scene, GameObject& object, Journal& journal) {
             GameObject& child = scene.CreateObject("Child", &object);
             child.AddBehaviour<Recorder>(journal, "c");
             object.SetActive(false);
             // Hiding the parent leaves the child's own flag set, which is why showing the parent
             // alone is enough to bring the child back.
             EXPECT_FALSE(child.activeInHierarchy());
             EXPECT_TRUE(child.activeSelf());
             // This frame runs while the child is hidden and none follows once it is shown again,
             // so the expected list has no Start.
             scene.RunFrame(kStep);
             object.SetActive(true);
         },
         {"c:Wake", "c:OnShown", "c:OnHidden", "c:OnShown"}},
        {"destroyed: hidden and destroyed at the end of the frame, still a child until then",
         [](Scene& scene, GameObject& object, Journal& journal) {
             GameObject& child = scene.CreateObject("Child", &object);
             child.AddBehaviour<Recorder>(journal, "c");
             scene.RunFrame(kStep);
             journal.push_back("--");
             // Destroy only marks the object. It can still be found and counted until the next
             // frame ends, yet it takes no Frame or LateFrame in that frame.
             scene.Destroy(child);
             EXPECT_EQ(object.ChildCount(), 1u);
             EXPECT_EQ(scene.Find("/Object/Child"), &child);
             scene.RunFrame(kStep);
             EXPECT_EQ(object.ChildCount(), 0u);
             EXPECT_EQ(scene.Find("/Object/Child"), nullptr);
         },
         {"c:Wake", "c:OnShown", "c:Start", "c:Frame", "c:LateFrame", "--", "c:OnHidden",
          "c:OnDestroyed"}},
        {"a behaviour destroyed alone leaves its object",
         [](Scene& scene, GameObject& object, Journal& journal) {
             auto& marker = object.AddBehaviour<Recorder>(journal, "m");
             scene.Destroy(marker);
             // Unlike a destroyed object, which Find still returns until the frame ends, a
             // destroyed behaviour is no longer handed out from the moment of the call.
             EXPECT_EQ(object.GetBehaviour<Recorder>(), nullptr);
             scene.RunFrame(kStep);
             EXPECT_EQ(object.BehaviourCount(), 0u);
         },
         {"m:Wake", "m:OnShown", "m:OnHidden", "m:OnDestroyed"}},
        {"never shown: destroyed without a step",
         [](Scene& scene, GameObject& object, Journal& journal) {
             object.SetActive(false);
             object.AddBehaviour<Recorder>(journal, "a");
             // OnHidden and OnDestroyed answer OnShown and Wake. This behaviour never had the
             // first pair, so it gets none of the second.
             scene.Destroy(object);
             scene.RunFrame(kStep);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Scene scene;
        GameObject& object = scene.CreateObject("Object");
        c.act(scene, object, journal);
        // Compared while the scene is still alive, so the notes of its teardown are not in any
        // expected list.
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(Lifecycle, SceneTeardownDestroysEveryWokenBehaviour) {
    Journal journal;
    {
        Scene scene;
        scene.CreateObject("A").AddBehaviour<Recorder>(journal, "a");
    }
    // No frame ran, so there is no Start. Teardown still hides a shown behaviour before destroying
    // it.
    EXPECT_EQ(journal, (Journal{"a:Wake", "a:OnShown", "a:OnHidden", "a:OnDestroyed"}));
}

TEST(Lifecycle, BehaviourAddedDuringAFrameStartsInTheNext) {
    struct Spawner : Behaviour {
        Journal* journal;
        explicit Spawner(Journal& j) : journal(&j) {}
        void Frame() override {
            // The count includes the spawner itself, so it is 1 only until the recorder is added.
            // Without the check another would be added each frame.
            if (gameObject().BehaviourCount() == 1) {
                gameObject().AddBehaviour<Recorder>(*journal, "late");
            }
        }
    };
    Journal journal;
    Scene scene;
    scene.CreateObject("A").AddBehaviour<Spawner>(journal);
    scene.RunFrame(kStep);
    // The new behaviour wakes and is shown within the spawner's step, but it sits out the rest of
    // this frame, the late pass included, as it has not started.
    EXPECT_EQ(journal, (Journal{"late:Wake", "late:OnShown"}));
    scene.RunFrame(kStep);
    EXPECT_EQ(journal,
              (Journal{"late:Wake", "late:OnShown", "late:Start", "late:Frame", "late:LateFrame"}));
}

// Notes its starts and steps as "name:Step" and runs what it is given at each.
class ScriptedSteps : public Behaviour {
  public:
    ScriptedSteps(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    std::function<void()> onStart;
    std::function<void()> onFrame;

  protected:
    void Start() override { Note("Start", onStart); }
    void Frame() override { Note("Frame", onFrame); }

  private:
    void Note(const char* step, const std::function<void()>& action) {
        // Noted before the action runs, so anything the action sets off stands after this step in
        // the journal.
        journal_.push_back(name_ + ":" + step);
        if (action) {
            action();
        }
    }

    Journal& journal_;
    std::string name_;
};

// Has a late frame step and no frame step of its own.
class LateStepOnly : public Behaviour {
  public:
    explicit LateStepOnly(Journal& journal) : journal_(journal) {}

  protected:
    void LateFrame() override { journal_.push_back("late:LateFrame"); }

  private:
    Journal& journal_;
};

TEST(Lifecycle, StartsAndStepsGoInTheOrderTheBehavioursWereAdded) {
    // Three behaviours added in this order, each on an object of its own.
    struct Three {
        Scene& scene;
        ScriptedSteps& a;
        ScriptedSteps& b;
        ScriptedSteps& c;
        void Run(Journal& journal, int frames) {
            for (int i = 0; i < frames; ++i) {
                // Each frame opens with a mark, so a step that slips into the next frame shows up
                // as a difference.
                journal.push_back("--");
                scene.RunFrame(kStep);
            }
        }
    };
    const auto show = [](Behaviour& behaviour, bool shown) {
        behaviour.gameObject().SetActive(shown);
    };
    struct Case {
        const char* name;
        std::function<void(Three&, Journal&)> act;
        Journal expected;
    };
    const Case cases[] = {
        {"shown in another order, they start in the order added",
         [&](Three& t, Journal& journal) {
             show(t.a, false);
             show(t.b, false);
             show(t.c, false);
             // c is shown before a, yet a starts first. b stays hidden and so is missing from the
             // expected list.
             show(t.c, true);
             show(t.a, true);
             t.Run(journal, 1);
         },
         {"--", "a:Start", "c:Start", "a:Frame", "c:Frame"}},
        {"a start shows one added after it: it starts in the same pass; one before it, next frame",
         [&](Three& t, Journal& journal) {
             show(t.a, false);
             show(t.c, false);
             // The start pass walks the behaviours in the order added. When b starts, c is still
             // ahead and is reached in this pass, but a has been passed: it starts in the second
             // frame and takes no Frame step before that.
             t.b.onStart = [&] {
                 show(t.a, true);
                 show(t.c, true);
             };
             t.Run(journal, 2);
         },
         {"--", "b:Start", "c:Start", "b:Frame", "c:Frame", "--", "a:Start", "a:Frame", "b:Frame",
          "c:Frame"}},
        {"a step shows one added after it: it steps in the same pass; one before it, next frame",
         [&](Three& t, Journal& journal) {
             // A full frame first, so that all three have started. What follows then concerns
             // frame steps alone, and showing a and c again brings no second Start.
             t.Run(journal, 1);
             show(t.a, false);
             show(t.c, false);
             // The same rule for the frame pass: from b's step, c is still ahead and steps now,
             // while a has been passed and waits for the third frame.
             t.b.onFrame = [&] {
                 show(t.a, true);
                 show(t.c, true);
                 t.b.onFrame = nullptr;
             };
             t.Run(journal, 2);
         },
         {"--", "a:Start", "b:Start", "c:Start", "a:Frame", "b:Frame", "c:Frame", "--", "b:Frame",
          "c:Frame", "--", "a:Frame", "b:Frame", "c:Frame"}},
        {"hidden by an earlier step, it misses that pass and steps again once shown",
         [&](Three& t, Journal& journal) {
             // All starts come before the first frame step, so c has its Start in this frame but
             // is hidden before its Frame.
             t.a.onFrame = [&] { show(t.c, false); };
             t.Run(journal, 1);
             // Cleared between the frames, as otherwise a would hide c again before its turn in
             // the second one.
             t.a.onFrame = nullptr;
             show(t.c, true);
             t.Run(journal, 1);
         },
         {"--", "a:Start", "b:Start", "c:Start", "a:Frame", "b:Frame", "--", "a:Frame", "b:Frame",
          "c:Frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        Scene scene;
        // Values in braces are evaluated from left to right, so a, b and c are added in that
        // order, on which the expected lists rest.
        Three three{scene, scene.CreateObject("A").AddBehaviour<ScriptedSteps>(journal, "a"),
                    scene.CreateObject("B").AddBehaviour<ScriptedSteps>(journal, "b"),
                    scene.CreateObject("C").AddBehaviour<ScriptedSteps>(journal, "c")};
        c.act(three, journal);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(Lifecycle, ABehaviourWithOnlyALateStepTakesItEveryFrameItIsShown) {
    Journal journal;
    Scene scene;
    GameObject& object = scene.CreateObject("Object");
    object.AddBehaviour<LateStepOnly>(journal);
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    object.SetActive(false);
    scene.RunFrame(kStep);
    object.SetActive(true);
    scene.RunFrame(kStep);
    // Four frames ran and one of them found the object hidden, which leaves three notes.
    EXPECT_EQ(journal, (Journal{"late:LateFrame", "late:LateFrame", "late:LateFrame"}));
}

TEST(Lifecycle, LaterStepsOfAFrameStillSeeTheShownStateTheFrameBeganWith) {
    struct Closer : Behaviour {
        void Frame() override { gameObject().SetActive(false); }
    };
    struct Reader : Behaviour {
        GameObject* watched = nullptr;
        std::vector<std::pair<bool, bool>> seen;  // activeSelf, activeSelfAtFrameStart
        void Frame() override {
            seen.emplace_back(watched->activeSelf(), watched->activeSelfAtFrameStart());
        }
    };
    Scene scene;
    GameObject& top = scene.CreateObject("Top");
    // Added before the reader, so in each frame where the object is shown it has already been
    // hidden when the reader looks.
    top.AddBehaviour<Closer>();
    // An object of its own at the top level. As a child of the watched one it would be hidden with
    // it and take no further steps.
    Reader& reader = scene.CreateObject("Below").AddBehaviour<Reader>();
    reader.watched = &top;

    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    top.SetActive(true);  // between frames: the next frame begins with it shown
    scene.RunFrame(kStep);
    // First frame: it began shown and the closer hid it. Second: it began hidden, so the closer
    // did not run. Third: it was shown between the frames and hidden again by the closer. The
    // second value changes only when a frame begins.
    EXPECT_EQ(reader.seen,
              (std::vector<std::pair<bool, bool>>{{false, true}, {false, false}, {false, true}}));
}

TEST(ExceptionBarrier, AThrowingStepIsLoggedWithItsPathAndTheFrameGoesOn) {
    struct Faulty : Behaviour {
        void Frame() override { throw std::runtime_error("row out of range"); }
    };
    LogCapture log;
    Journal journal;
    Scene scene;
    GameObject& panel = scene.CreateObject("Panel");
    scene.CreateObject("Broken", &panel).AddBehaviour<Faulty>();
    // Added after the faulty behaviour, so its step comes later in the same pass. Both of its
    // frames are counted below, which shows that the exception did not cut the pass short.
    scene.CreateObject("Healthy").AddBehaviour<Recorder>(journal, "h");

    scene.RunFrame(kStep);
    scene.RunFrame(kStep);

    // One line for each of the two frames: a behaviour that threw is not switched off, but steps
    // again in the next frame.
    ASSERT_EQ(log.ErrorLines().size(), 2u);
    EXPECT_NE(log.ErrorLines()[0].find("Frame of /Panel/Broken"), std::string::npos);
    EXPECT_NE(log.ErrorLines()[0].find("row out of range"), std::string::npos);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "h:Frame"), 2);
}

TEST(SceneHierarchy, FindsByPathAndReordersSiblings) {
    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& lobby = scene.CreateObject("Lobby", &canvas);
    GameObject& play = scene.CreateObject("btnPlay", &lobby);
    scene.CreateObject("Timer").SetActive(false);

    EXPECT_EQ(scene.Find("/Canvas/Lobby/btnPlay"), &play);
    // From an object the path is relative and has no leading slash: it begins with the name of a
    // child.
    EXPECT_EQ(canvas.Find("Lobby/btnPlay"), &play);
    EXPECT_NE(scene.Find("/Timer"), nullptr) << "hidden objects are found too";
    EXPECT_EQ(scene.Find("/Canvas/Nothing"), nullptr);
    EXPECT_EQ(play.Path(), "/Canvas/Lobby/btnPlay");

    GameObject& menu = scene.CreateObject("Menu", &canvas);
    // Menu was added after Lobby. Moved to the front, it pushes Lobby from index 0 to 1.
    menu.SetSiblingIndex(0);
    EXPECT_EQ(&canvas.Child(0), &menu);
    EXPECT_EQ(lobby.SiblingIndex(), 1u);

    // btnPlay lies below Canvas, so this would close the tree into a loop, and a walk up to the
    // root would never end.
    EXPECT_THROW(canvas.SetParent(&play), std::invalid_argument);
}

}  // namespace
}  // namespace platform
