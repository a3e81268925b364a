#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/events.h"
#include "core/message_arg.h"

namespace trio {

// An operation bound to a target object, called with a message's argument. It is a plain value
// (two pointers), so copying a list of handlers never allocates per handler. Two handlers are
// equal when they name the same operation on the same target.
class Handler {
  public:
    // A member function `void (const MessageArg&)` of *target.
    template <auto Method, class Target>
    static Handler Of(Target* target) {
        return Handler(&CallMember<Method, Target>, target);
    }

    // A free function `void (const MessageArg&)`.
    template <void (*Function)(const MessageArg&)>
    static Handler Of() {
        return Handler(&CallFree<Function>, nullptr);
    }

    void operator()(const MessageArg& arg) const { call_(target_, arg); }

    friend bool operator==(const Handler&, const Handler&) = default;

  private:
    using Call = void (*)(const void* target, const MessageArg& arg);

    friend class Messanger;  // fills its on-stack buffer with placeholders before copying
    Handler() = default;
    Handler(Call call, const void* target) : call_(call), target_(target) {}

    template <auto Method, class Target>
    static void CallMember(const void* target, const MessageArg& arg) {
        (const_cast<Target*>(static_cast<const Target*>(target))->*Method)(arg);
    }

    template <void (*Function)(const MessageArg&)>
    static void CallFree(const void*, const MessageArg& arg) {
        Function(arg);
    }

    Call call_ = nullptr;
    const void* target_ = nullptr;
};

// What Subscribe hands back; the subscriber keeps it to unsubscribe later. The bus holds no
// reference to it.
class Subscription {
  public:
    Subscription(Handler handler, std::int32_t eventType)
        : handler_(handler), eventType_(eventType) {}

    Handler handler() const { return handler_; }
    std::int32_t eventType() const { return eventType_; }

    void Unsubscribe() const;

  private:
    Handler handler_;
    std::int32_t eventType_;
};

// The subscriptions of one owner, in the order made. They leave the bus when the set goes, or
// earlier on Clear, so a handler never outlives its target. A set is moved, never copied: a
// moved-from set holds nothing and leaves nothing.
class Subscriptions {
  public:
    Subscriptions() = default;
    ~Subscriptions() { Clear(); }
    Subscriptions(Subscriptions&& other) noexcept;
    Subscriptions& operator=(Subscriptions&& other) noexcept;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    void Subscribe(std::int32_t eventType, Handler handler);
    void Subscribe(Events event, Handler handler) { Subscribe(EventId(event), handler); }
    // Leaves the bus with every one, in the order made; the set is empty afterwards.
    void Clear();

    std::size_t size() const { return list_.size(); }
    std::vector<Subscription>::const_iterator begin() const { return list_.begin(); }
    std::vector<Subscription>::const_iterator end() const { return list_.end(); }

  private:
    std::vector<Subscription> list_;
};

// The bus through which the parts of the game talk without knowing each other. A message is an
// event id plus one argument; the bus never interprets the id. Main thread only.
class Messanger {
  public:
    Messanger() = delete;

    // Appends to the handlers of eventType; a handler subscribed twice is called twice.
    static Subscription Subscribe(std::int32_t eventType, Handler handler);
    static Subscription Subscribe(Events event, Handler handler) {
        return Subscribe(EventId(event), handler);
    }

    // Removes the last subscription of an equal handler, if any.
    static void Unsubscribe(std::int32_t eventType, Handler handler);
    static void Unsubscribe(Events event, Handler handler) { Unsubscribe(EventId(event), handler); }

    // Calls the handlers of eventType in subscription order. Subscribing or unsubscribing while
    // a message is delivered takes effect from the next message on. A handler's exception is
    // logged and the others are still called; none reaches the caller.
    static void SendMessage(std::int32_t eventType, const MessageArg& arg = {});
    static void SendMessage(Events event, const MessageArg& arg = {}) {
        SendMessage(EventId(event), arg);
    }

    static bool HasEntry(std::int32_t eventType);
    static std::size_t HandlerCount(std::int32_t eventType);

    // Forgets every subscription, for scene teardown and tests.
    static void Clear();
};

}  // namespace trio
