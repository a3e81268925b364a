/*
 * Checks that the key counter copies the stored balance into its text when an UpdateBalance
 * message arrives, and not when the balance is written or a frame runs. Tests use an in-memory
 * store and a cleared bus, set the balance through Helper and send the message themselves. Leaving
 * the bus on destruction and a counter without a text are covered as well.
 */
#include "core/count_keys.h"

#include <gtest/gtest.h>

#include "core/helper.h"
#include "core/messanger.h"
#include "core/progress_store.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "support/frame_step.h"

namespace trio {
namespace {

using testing_support::kStep;
constexpr std::int32_t kUpdateBalance = EventId(Events::UpdateBalance);

class CountKeysTest : public testing::Test {
  protected:
    void SetUp() override {
        Messanger::Clear();
        ProgressStore::Use(&store_);
    }
    void TearDown() override {
        // Withdrawn here because store_ is a member and goes away with the fixture, while
        // ProgressStore would keep its address.
        ProgressStore::Use(nullptr);
        Messanger::Clear();
    }

    // A keys label as a form gives it, with the counter on it.
    platform::Text& AddCounter(const std::string& name) {
        platform::GameObject& label = scene_.CreateObject(name);
        label.MakeRect();
        auto& text = label.AddBehaviour<platform::Text>();
        text.SetText("x 0");
        label.AddBehaviour<CountKeys>();
        return text;
    }

    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
    platform::Scene scene_;
};

TEST_F(CountKeysTest, ShowsTheStoredBalanceOnEveryUpdateBalanceOnly) {
    platform::Text& lobby = AddCounter("txtKeys");
    platform::Text& failed = AddCounter("txtKeysFailed");
    Helper::SetBalance(7);
    scene_.RunFrame(kStep);
    // The store already holds 7 and a frame has run, yet the label keeps its first text until the
    // message comes.
    EXPECT_EQ(lobby.text(), "x 0");

    Messanger::SendMessage(Events::UpdateBalance);
    EXPECT_EQ(lobby.text(), "x 7");
    EXPECT_EQ(failed.text(), "x 7");

    Helper::SetBalance(3);
    EXPECT_EQ(lobby.text(), "x 7");
    Messanger::SendMessage(Events::UpdateBalance);
    EXPECT_EQ(lobby.text(), "x 3");
}

TEST_F(CountKeysTest, ACounterThatIsDestroyedLeavesTheBus) {
    AddCounter("txtKeys");
    // No frame has run yet, so the counter subscribes as soon as it is added.
    EXPECT_EQ(Messanger::HandlerCount(kUpdateBalance), 1u);

    scene_.Destroy(*scene_.Find("txtKeys"));
    scene_.RunFrame(kStep);
    EXPECT_FALSE(Messanger::HasEntry(kUpdateBalance));
}

// The failure does not reach the sender: SendMessage returns and the log names the object by its
// path.
TEST_F(CountKeysTest, ACounterWithoutTextIsReportedByTheBus) {
    scene_.CreateObject("Keys").AddBehaviour<CountKeys>();
    platform::LogCapture log;
    Messanger::SendMessage(Events::UpdateBalance);
    EXPECT_TRUE(log.Contains("the key counter on /Keys has no text"))
        << testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace trio
