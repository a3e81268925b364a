/*
 * Feeds keys and pointer presses straight into the input layer of a scene built in the test, and
 * checks the ring's picture and what a key drop does to the sudoku. Focus and picture are
 * separate: the ring can stand on an element while nothing is drawn. The sounds asked for gather
 * in the shared `effects` list, so a test clears it just before the action it measures.
 */
#include "widgets/focus_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound_clips.h"
#include "core/subscriber.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/random.h"
#include "platform/ui/image.h"
#include "screens/screen_focus.h"
#include "support/effects_heard.h"
#include "support/game_scene_test.h"

namespace trio {
namespace {

using Key = platform::Input::Key;

using testing_support::effects;
using testing_support::OnEffect;

class FocusRingTest : public testing_support::ScreenScene {
  protected:
    // The list outlives a test, so what an earlier one left is dropped before listening begins.
    FocusRingTest() {
        effects.clear();
        subscriptions.Subscribe(Events::PlayEffect, Handler::Of<&OnEffect>());
    }

    // One frame with these keys pressed before it.
    void Press(std::initializer_list<Key> keys) {
        platform::Input::BeginFrame();
        for (const Key key : keys) {
            platform::Input::KeyPressed(key);
        }
        scene->RunFrame(1.0f / 60.0f);
        // Starts a new input frame, so that these presses are not met again by frames the test
        // runs later.
        platform::Input::BeginFrame();
    }

    FocusRing& ring() const { return *FocusRing::Of(*scene); }
    // Whether the ring's picture is drawn.
    bool RingDrawn() const { return ring().gameObject().Child(0).activeSelf(); }

    Subscriptions subscriptions;
};

TEST_F(FocusRingTest, TheRingShowsFromTheFirstKeyAndGoesAtThePointersNextPress) {
    scene->RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(RingDrawn());
    // Gives the screen its first focus without a key, so the ring has an element before it is
    // drawn.
    ScreenFocus::Of(*scene)->Refresh();
    ASSERT_NE(ring().element(), nullptr);
    EXPECT_EQ(ring().element()->name(), "btnPlay");

    Press({Key::Down});
    EXPECT_TRUE(RingDrawn());
    // The first key shows where the focus stands; it does not move it.
    EXPECT_EQ(ring().element()->name(), "btnPlay");
    Press({Key::Down});
    EXPECT_EQ(ring().element()->name(), "btnMenu");

    platform::Input::PointerDown({5, 5});
    scene->RunFrame(1.0f / 60.0f);
    platform::Input::PointerUp({5, 5});
    platform::Input::BeginFrame();
    scene->RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(RingDrawn());
}

TEST_F(FocusRingTest, AKeyDropSoundsAndMarksAsADragDoes) {
    // The board of the scripted runs.
    platform::Random::Seed(1);
    testing_support::OpenGame("sudoku");
    RunFor(0.5);
    effects.clear();
    const int attempts = SudokuGame::I->sudoku()->Attempts();
    // The third cell of the top row is free; the first emoji is wrong there.
    Press({Key::Right});
    // Three presses share one frame and must be taken in order: two moves bring the cursor to the
    // third cell, and the digit then drops there.
    Press({Key::Right, Key::Right, Key::One});
    EXPECT_EQ(SudokuGame::I->sudoku()->Attempts(), attempts - 1);
    EXPECT_EQ(effects, (std::vector<std::string>{SoundClips::Effect(SoundClips::DragAndDrop),
                                                 SoundClips::Effect(SoundClips::Unacceptably)}));
    // The refused emoji still leaves a picture on the cell as its mark.
    EXPECT_NE(SudokuGame::I->GetObject("matrix13").GetBehaviour<platform::Image>(), nullptr);

    effects.clear();
    Press({Key::Four});
    // The matrix counts emojis from 0, so key 4 is stored as 3, and [0][2] is the cell named
    // matrix13. That the drop succeeds also shows that the wrong one left the cell free.
    EXPECT_EQ(SudokuGame::I->sudoku()->Matrix()[0][2], 3);
    EXPECT_EQ(effects, (std::vector<std::string>{SoundClips::Effect(SoundClips::DragAndDrop),
                                                 SoundClips::Effect(SoundClips::Acceptably)}));
}

}  // namespace
}  // namespace trio
