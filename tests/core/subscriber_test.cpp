#include "core/subscriber.h"

#include <gtest/gtest.h>

#include "core/messanger.h"
#include "platform/scene/scene.h"
#include "support/frame_step.h"

namespace trio {
namespace {

using testing_support::kStep;
constexpr std::int32_t kEffectEvent = EventId(Events::PlayEffect);

// Counts the PlayEffect messages it hears.
class Hearing : public Subscriber {
  public:
    explicit Hearing(int& heard) : heard_(&heard) {}

  protected:
    void Wake() override {
        subscriptions_.Subscribe(kEffectEvent, Handler::Of<&Hearing::OnPlayEffect>(this));
    }

  private:
    void OnPlayEffect(const MessageArg&) { ++*heard_; }

    int* heard_;
};

// Sends PlayEffect from its destroy step, as a screen that plays a sound when it goes would.
class SendsWhenDestroyed : public platform::Behaviour {
  protected:
    void OnDestroyed() override { Messanger::SendMessage(Events::PlayEffect); }
};

class SubscriberTest : public testing::Test {
  protected:
    void SetUp() override { Messanger::Clear(); }
    void TearDown() override { Messanger::Clear(); }

    platform::Scene scene_;
};

TEST_F(SubscriberTest, LeavesTheBusAtItsDestroyStepBeforeTheOthersOfThatFrame) {
    int heard = 0;
    platform::GameObject& listener = scene_.CreateObject("Listener");
    listener.AddBehaviour<Hearing>(heard);
    platform::GameObject& sender = scene_.CreateObject("Sender");
    sender.AddBehaviour<SendsWhenDestroyed>();
    scene_.RunFrame(kStep);
    Messanger::SendMessage(Events::PlayEffect);
    ASSERT_EQ(heard, 1);

    // Both go in one frame, the listener's destroy step first; neither is freed before both ran.
    scene_.Destroy(listener);
    scene_.Destroy(sender);
    scene_.RunFrame(kStep);

    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Messanger::HasEntry(kEffectEvent));
}

}  // namespace
}  // namespace trio
