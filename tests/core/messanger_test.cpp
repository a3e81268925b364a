/*
 * Tests the message bus, which keeps an ordered list of handlers for an event id. A handler is an
 * operation with an optional target and compares by both; subscribing returns a token that can
 * unsubscribe, and `Subscriptions` groups such tokens and leaves the bus when it is destroyed. The
 * tests send messages to listeners that write to one journal, then check its order, the handler
 * counts and the captured log. They cover failures inside handlers, lists changed during delivery,
 * ownership when a set is moved, and the kinds of value an argument holds.
 */
#include "core/messanger.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/log.h"

namespace trio {
namespace {

constexpr std::int32_t kPlayEffect = EventId(Events::PlayEffect);

// Writes what it receives to a journal shared by the listeners of a test, so order shows.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;

    void OnMessage(const MessageArg& arg) { journal->push_back(name + ":" + arg.ToString()); }
    void OnOther(const MessageArg&) { journal->push_back(name + ":other"); }
    void Throw(const MessageArg&) { throw std::runtime_error(name + " broke"); }
    // An int is not a `std::exception`, so this reaches the bus's handling of unknown throws.
    void ThrowNonStandard(const MessageArg&) { throw 42; }
    // `AsBool` throws on text before anything is written to the journal.
    void ReadBool(const MessageArg& arg) { journal->push_back(arg.AsBool() ? "on" : "off"); }

    // Two calls give equal handlers, so a test can unsubscribe with a fresh one. The handler
    // refers to this listener and must be off the bus before the listener goes.
    Handler Receives() { return Handler::Of<&Listener::OnMessage>(this); }
};

class MessangerTest : public testing::Test {
  protected:
    // The bus outlives a test, and handlers on it point to members of this fixture, so it is
    // emptied both before and after.
    void SetUp() override { Messanger::Clear(); }
    void TearDown() override { Messanger::Clear(); }

    // Declared ahead of the listeners, which keep its address.
    std::vector<std::string> journal_;
    Listener a_{"A", &journal_};
    Listener b_{"B", &journal_};
    Listener c_{"C", &journal_};
    platform::LogCapture log_;
};

TEST_F(MessangerTest, PostWithoutSubscribersDoesNothing) {
    Messanger::SendMessage(Events::PlayEffect, "effects/click");

    EXPECT_FALSE(Messanger::HasEntry(kPlayEffect));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(MessangerTest, DeliversInSubscriptionOrderToThatIdOnly) {
    Messanger::Subscribe(Events::PlayEffect, a_.Receives());
    Messanger::Subscribe(Events::PlayEffect, b_.Receives());
    Messanger::Subscribe(Events::PlayMusic, b_.Receives());
    Messanger::Subscribe(Events::PlayEffect, c_.Receives());

    Messanger::SendMessage(Events::PlayEffect, "effects/click");

    EXPECT_EQ(journal_,
              (std::vector<std::string>{"A:effects/click", "B:effects/click", "C:effects/click"}));
}

TEST_F(MessangerTest, HandlerSubscribedTwiceIsCalledTwiceUntilOneUnsubscribe) {
    Messanger::Subscribe(kPlayEffect, a_.Receives());
    const Subscription second = Messanger::Subscribe(kPlayEffect, a_.Receives());
    Messanger::SendMessage(kPlayEffect);
    EXPECT_EQ(journal_.size(), 2u);

    // Takes away one of the two equal entries, not both.
    second.Unsubscribe();
    journal_.clear();
    Messanger::SendMessage(kPlayEffect);
    EXPECT_EQ(journal_, std::vector<std::string>{"A:null"});
}

TEST_F(MessangerTest, UnsubscribeRemovesTheLastOccurrence) {
    Messanger::Subscribe(kPlayEffect, a_.Receives());
    Messanger::Subscribe(kPlayEffect, b_.Receives());
    Messanger::Subscribe(kPlayEffect, a_.Receives());

    // A, B, A loses its last A. Removing the first one would leave B, A and give `B:x`, `A:x`.
    Messanger::Unsubscribe(kPlayEffect, a_.Receives());
    Messanger::SendMessage(kPlayEffect, "x");

    EXPECT_EQ(journal_, (std::vector<std::string>{"A:x", "B:x"}));
}

TEST_F(MessangerTest, HandlersAreEqualOnlyForSameOperationAndTarget) {
    EXPECT_EQ(a_.Receives(), Handler::Of<&Listener::OnMessage>(&a_));
    EXPECT_NE(a_.Receives(), b_.Receives());
    EXPECT_NE(a_.Receives(), Handler::Of<&Listener::OnOther>(&a_));

    // Neither a handler of another target nor another operation of the same target is removed.
    Messanger::Subscribe(kPlayEffect, a_.Receives());
    // Each of these three calls misses by one part only: target, operation or id.
    Messanger::Unsubscribe(kPlayEffect, b_.Receives());
    Messanger::Unsubscribe(kPlayEffect, Handler::Of<&Listener::OnOther>(&a_));
    Messanger::Unsubscribe(EventId(Events::PlayMusic), a_.Receives());

    EXPECT_EQ(Messanger::HandlerCount(kPlayEffect), 1u);
    EXPECT_FALSE(Messanger::HasEntry(EventId(Events::PlayMusic)));
}

// A free function has no target to carry the journal, so it goes through this pointer, which a
// test must set before sending.
std::vector<std::string>* freeJournal = nullptr;
void FreeHandler(const MessageArg& arg) {
    freeJournal->push_back("free:" + arg.ToString());
}

TEST_F(MessangerTest, FreeFunctionsAreHandlersToo) {
    freeJournal = &journal_;
    const Subscription subscription =
        Messanger::Subscribe(Events::SetMusicActive, Handler::Of<&FreeHandler>());
    Messanger::SendMessage(Events::SetMusicActive, true);
    subscription.Unsubscribe();
    Messanger::SendMessage(Events::SetMusicActive, false);

    EXPECT_EQ(journal_, std::vector<std::string>{"free:true"});
    EXPECT_EQ(subscription.eventType(), EventId(Events::SetMusicActive));
}

TEST_F(MessangerTest, LastUnsubscribeRemovesTheEntry) {
    const Subscription first = Messanger::Subscribe(kPlayEffect, a_.Receives());
    const Subscription second = Messanger::Subscribe(kPlayEffect, b_.Receives());
    first.Unsubscribe();
    EXPECT_EQ(Messanger::HandlerCount(kPlayEffect), 1u);
    second.Unsubscribe();
    EXPECT_FALSE(Messanger::HasEntry(kPlayEffect));
    second.Unsubscribe();  // nothing left to remove

    // The id works again after its entry was removed, and the repeated unsubscribe has not
    // disturbed it.
    Messanger::Subscribe(kPlayEffect, c_.Receives());
    Messanger::SendMessage(kPlayEffect, "x");
    EXPECT_EQ(Messanger::HandlerCount(kPlayEffect), 1u);
    EXPECT_EQ(journal_, std::vector<std::string>{"C:x"});
}

TEST_F(MessangerTest, ThrowingHandlerIsLoggedAndTheOthersStillReceive) {
    Messanger::Subscribe(kPlayEffect, a_.Receives());
    Messanger::Subscribe(kPlayEffect, Handler::Of<&Listener::Throw>(&b_));
    Messanger::Subscribe(kPlayEffect, c_.Receives());

    EXPECT_NO_THROW(Messanger::SendMessage(Events::PlayEffect, "effects/click"));

    EXPECT_EQ(journal_, (std::vector<std::string>{"A:effects/click", "C:effects/click"}));
    ASSERT_EQ(log_.ErrorLines().size(), 2u);
    EXPECT_EQ(log_.ErrorLines()[0], "Err sending message: 6 with arg effects/click: B broke");
    EXPECT_TRUE(log_.ErrorLines()[1].starts_with("at "));
}

TEST_F(MessangerTest, FailureLineShowsTheArgumentAndWhatWasThrown) {
    struct Case {
        Handler handler;
        MessageArg arg;
        std::string line;
    };
    // In the last case the exception comes from reading text as a boolean, and it is logged the
    // same way as one thrown by the handler.
    const Case cases[] = {
        {Handler::Of<&Listener::Throw>(&b_), {}, "Err sending message: 3 with arg null: B broke"},
        {Handler::Of<&Listener::Throw>(&b_), true, "Err sending message: 3 with arg true: B broke"},
        {Handler::Of<&Listener::ThrowNonStandard>(&b_), false,
         "Err sending message: 3 with arg false: unknown exception"},
        {Handler::Of<&Listener::ReadBool>(&b_), "on",
         "Err sending message: 3 with arg on: message argument: expected boolean, but it holds "
         "text"},
    };
    for (const Case& c : cases) {
        // Drops the handler of the previous case, which would otherwise fail as well and add lines
        // to the log.
        Messanger::Clear();
        platform::LogCapture log;
        Messanger::Subscribe(Events::SetMusicActive, c.handler);
        EXPECT_NO_THROW(Messanger::SendMessage(Events::SetMusicActive, c.arg));
        ASSERT_EQ(log.ErrorLines().size(), 2u) << c.line;
        EXPECT_EQ(log.ErrorLines()[0], c.line);
    }
    EXPECT_TRUE(journal_.empty());
}

// Subscribes or unsubscribes others while it handles a message.
struct Meddler {
    std::vector<Handler> toRemove;
    std::vector<Handler> toAdd;
    bool clear = false;

    void OnMessage(const MessageArg&) {
        for (const Handler& handler : toRemove) {
            Messanger::Unsubscribe(kPlayEffect, handler);
        }
        for (const Handler& handler : toAdd) {
            Messanger::Subscribe(kPlayEffect, handler);
        }
        if (clear) {
            Messanger::Clear();
        }
        // Emptied after use, so only the first message changes the bus; otherwise a second one
        // would subscribe the handlers in `toAdd` again.
        toRemove.clear();
        toAdd.clear();
        clear = false;
    }
};

TEST_F(MessangerTest, UnsubscribedDuringDeliveryStillGetsThatMessageOnly) {
    Meddler meddler;
    // Both come after the meddler in the list, so they are removed before their turn in the first
    // delivery.
    meddler.toRemove = {c_.Receives(), b_.Receives()};
    Messanger::Subscribe(kPlayEffect, Handler::Of<&Meddler::OnMessage>(&meddler));
    Messanger::Subscribe(kPlayEffect, b_.Receives());
    Messanger::Subscribe(kPlayEffect, c_.Receives());

    Messanger::SendMessage(kPlayEffect, "first");
    Messanger::SendMessage(kPlayEffect, "second");

    // Delivery works on the list as it stood when sending began: B and C still get `first`, and
    // `second` reaches only the meddler.
    EXPECT_EQ(journal_, (std::vector<std::string>{"B:first", "C:first"}));
}

TEST_F(MessangerTest, SubscribedDuringDeliveryGetsOnlyLaterMessages) {
    Meddler meddler;
    meddler.toAdd = {c_.Receives()};
    Messanger::Subscribe(kPlayEffect, Handler::Of<&Meddler::OnMessage>(&meddler));
    Messanger::Subscribe(kPlayEffect, a_.Receives());

    Messanger::SendMessage(kPlayEffect, "first");
    Messanger::SendMessage(kPlayEffect, "second");

    // C joined during `first` and so misses it; being appended, it comes after A for `second`.
    EXPECT_EQ(journal_, (std::vector<std::string>{"A:first", "A:second", "C:second"}));
}

TEST_F(MessangerTest, ClearingDuringDeliveryFinishesThatMessage) {
    // A short list and one longer than the bus copies onto the stack.
    for (const std::size_t others : {std::size_t{3}, std::size_t{20}}) {
        journal_.clear();
        Meddler meddler;
        meddler.clear = true;
        Messanger::Subscribe(kPlayEffect, Handler::Of<&Meddler::OnMessage>(&meddler));
        // With the meddler in front, the lists are 4 and 21 handlers long.
        for (std::size_t i = 0; i < others; ++i) {
            Messanger::Subscribe(kPlayEffect, a_.Receives());
        }

        Messanger::SendMessage(kPlayEffect, "x");

        // The meddler clears the bus before the others are called, yet all 3 or all 20 of them
        // still receive.
        EXPECT_EQ(journal_.size(), others);
        EXPECT_FALSE(Messanger::HasEntry(kPlayEffect));
    }
}

TEST_F(MessangerTest, ASetKeepsItsSubscriptionsInOrderAndLeavesTheBusWhenItGoes) {
    {
        Subscriptions set;
        set.Subscribe(Events::PlayMusic, a_.Receives());
        set.Subscribe(kPlayEffect, b_.Receives());
        set.Subscribe(kPlayEffect, a_.Receives());
        std::vector<std::int32_t> made;
        for (const Subscription& subscription : set) {
            made.push_back(subscription.eventType());
        }
        EXPECT_EQ(made, (std::vector<std::int32_t>{EventId(Events::PlayMusic), kPlayEffect,
                                                   kPlayEffect}));
        Messanger::SendMessage(kPlayEffect, "x");
        EXPECT_EQ(journal_, (std::vector<std::string>{"B:x", "A:x"}));
    }
    // The set was destroyed at the end of the block and took its three subscriptions off both ids.
    EXPECT_FALSE(Messanger::HasEntry(kPlayEffect));
    EXPECT_FALSE(Messanger::HasEntry(EventId(Events::PlayMusic)));
}

TEST_F(MessangerTest, ASetClearedEarlyLeavesOnceAndCanSubscribeAgain) {
    Subscriptions set;
    set.Subscribe(kPlayEffect, a_.Receives());
    set.Clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(Messanger::HasEntry(kPlayEffect));

    // Someone else's subscription of an equal handler survives the set's own going.
    Messanger::Subscribe(kPlayEffect, a_.Receives());
    // The set has forgotten its subscription. Had it kept it, this second clear would remove the
    // equal handler subscribed just above and the count would be 0.
    set.Clear();
    EXPECT_EQ(Messanger::HandlerCount(kPlayEffect), 1u);

    set.Subscribe(kPlayEffect, b_.Receives());
    Messanger::SendMessage(kPlayEffect, "x");
    EXPECT_EQ(journal_, (std::vector<std::string>{"A:x", "B:x"}));
}

// A moved-from set that left as well would take an equal handler that someone else subscribed.
TEST_F(MessangerTest, AMovedSetLeavesOnceFromItsNewOwner) {
    // An outside subscription equal to the one the sets pass around; it must still be there at the
    // end.
    Messanger::Subscribe(kPlayEffect, a_.Receives());
    std::optional<Subscriptions> target;
    {
        Subscriptions first;
        first.Subscribe(kPlayEffect, a_.Receives());
        Subscriptions second = std::move(first);
        target.emplace();
        // The assignment below must take this one off the bus, or the count after the block would
        // be 3.
        target->Subscribe(kPlayEffect, c_.Receives());
        *target = std::move(second);  // leaves with what it held before
        EXPECT_EQ(first.size(), 0u);
        EXPECT_EQ(target->size(), 1u);
    }
    // `first` and `second` are destroyed by now without unsubscribing. The two left are the
    // outside one and the one the target owns.
    EXPECT_EQ(Messanger::HandlerCount(kPlayEffect), 2u);
    Messanger::SendMessage(kPlayEffect, "x");
    EXPECT_EQ(journal_, (std::vector<std::string>{"A:x", "A:x"}));

    target.reset();
    EXPECT_EQ(Messanger::HandlerCount(kPlayEffect), 1u);
}

TEST(MessangerArgTest, HoldsOneKindAndRefusesToBeReadAsAnother) {
    const MessageArg null;
    // A string literal decays to a pointer, and pointer to `bool` is a standard conversion, which
    // C++ prefers to a user-defined one such as that to `std::string`. The argument type has to
    // prevent this for the text to stay text.
    const MessageArg text = "effects/click";
    const MessageArg flag = false;

    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null, MessageArg(nullptr));
    EXPECT_EQ(null.ToString(), "null");
    EXPECT_TRUE(text.IsText());  // a literal must not turn into a boolean
    EXPECT_EQ(text.AsText(), "effects/click");
    EXPECT_EQ(text.ToString(), "effects/click");
    EXPECT_FALSE(flag.AsBool());
    EXPECT_EQ(flag.ToString(), "false");

    // Returns the message of a `MessageArgError`. Another exception type would escape and fail the
    // test, and a read that succeeds gives a text that matches none of the expectations.
    const auto message = [](auto read) -> std::string {
        try {
            read();
        } catch (const MessageArgError& error) {
            return error.what();
        }
        return "nothing thrown";
    };
    EXPECT_EQ(message([&] { null.AsBool(); }),
              "message argument: expected boolean, but it holds null");
    EXPECT_EQ(message([&] { flag.AsText(); }),
              "message argument: expected text, but it holds boolean");
    EXPECT_EQ(message([&] { text.AsBool(); }),
              "message argument: expected boolean, but it holds text");
}

}  // namespace
}  // namespace trio
