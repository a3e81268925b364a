/*
 * Checks how a screen type keeps its current instance in the static I: the instance that woke last
 * holds the place until it is destroyed, and the end of an older one does not disturb it. A small
 * screen with one subscription serves as the subject, so the handler count also shows that the
 * subscription comes with waking and goes with destruction.
 */
#include "forms/single_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "core/messanger.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace trio {
namespace {

using testing_support::kStep;

class Solo : public SingleScreen<Solo> {
  public:
    static constexpr std::string_view className = "Forms.Solo";

  protected:
    void Wake() override {
        // The override replaces the base's Wake, so the base's part of waking runs only because it
        // is called here.
        SingleScreen::Wake();
        subscriptions_.Subscribe(Events::SwitchLanguage,
                                 Handler::Of<&Solo::OnSwitchLanguage>(this));
    }

  private:
    void OnSwitchLanguage(const MessageArg&) {}
};

class SingleScreenTest : public testing::Test {
  protected:
    // Handlers are kept in static state, so entries left by another test would falsify the counts.
    void SetUp() override { Messanger::Clear(); }
    void TearDown() override { Messanger::Clear(); }

    // A screen on an object of its own, hidden or shown.
    Solo& AddScreen(const char* name, bool shown) {
        platform::GameObject& object = scene_.CreateObject(name);
        // Set before the screen is added: on an active object the screen wakes inside
        // AddBehaviour, on a hidden one only when the object is activated.
        object.SetActive(shown);
        return object.AddBehaviour<Solo>();
    }

    platform::Scene scene_;
};

TEST_F(SingleScreenTest, IsTheScreenFromItsWakeUntilItIsDestroyed) {
    Solo& screen = AddScreen("Forms.Solo", false);
    EXPECT_EQ(Solo::I, nullptr) << "a hidden screen has not woken";
    EXPECT_THROW(Built<Solo>(), std::logic_error);

    screen.gameObject().SetActive(true);
    EXPECT_EQ(Solo::I, &screen);
    EXPECT_EQ(&Built<Solo>(), &screen);
    EXPECT_EQ(Messanger::HandlerCount(EventId(Events::SwitchLanguage)), 1u);

    scene_.Destroy(screen.gameObject());
    scene_.RunFrame(kStep);
    EXPECT_EQ(Solo::I, nullptr);
    EXPECT_FALSE(Messanger::HasEntry(EventId(Events::SwitchLanguage)));
}

TEST_F(SingleScreenTest, AnOlderInstanceThatGoesLeavesTheOneThatWokeLast) {
    Solo& older = AddScreen("Older", true);
    Solo& newer = AddScreen("Newer", true);
    ASSERT_EQ(Solo::I, &newer);

    scene_.Destroy(older.gameObject());
    scene_.RunFrame(kStep);
    EXPECT_EQ(Solo::I, &newer);
    EXPECT_EQ(Messanger::HandlerCount(EventId(Events::SwitchLanguage)), 1u);

    scene_.Destroy(newer.gameObject());
    scene_.RunFrame(kStep);
    EXPECT_EQ(Solo::I, nullptr);
}

}  // namespace
}  // namespace trio
