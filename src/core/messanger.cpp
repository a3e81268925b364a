/*
 * Delivers messages to the handlers listed under an event id in one static table, which
 * Messanger's methods share. Subscribe appends a handler and returns a Subscription, which
 * remembers the handler and the id so that it can take it out again. SendMessage copies the list
 * and hands it to Deliver. Subscriptions gathers what one owner subscribed and undoes it on Clear.
 */
#include "core/messanger.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/log.h"

namespace trio {
namespace {

// Event id to its handlers in subscription order; an id stays only while it has handlers.
using HandlerTable = std::unordered_map<std::int32_t, std::vector<Handler>>;

HandlerTable& Table() {
    static HandlerTable table;
    return table;
}

void ReportFailure(std::int32_t eventType, const MessageArg& arg, std::string_view message) {
    platform::Log::Error("Err sending message: " + std::to_string(eventType) + " with arg " +
                         arg.ToString() + ": " + std::string(message));
    platform::Log::Error(platform::StackTrace());
}

void Deliver(std::int32_t eventType, const MessageArg& arg, std::span<const Handler> handlers) {
    for (const Handler& handler : handlers) {
        // The try stands inside the loop, so an exception ends only the call of the handler that
        // threw.
        try {
            handler(arg);
        } catch (const std::exception& error) {
            ReportFailure(eventType, arg, error.what());
        } catch (...) {
            ReportFailure(eventType, arg, "unknown exception");
        }
    }
}

}  // namespace

void Subscription::Unsubscribe() const {
    Messanger::Unsubscribe(eventType_, handler_);
}

// Leaves `other` with an empty list, so its destructor does not unsubscribe the handlers that now
// belong here.
Subscriptions::Subscriptions(Subscriptions&& other) noexcept
    : list_(std::exchange(other.list_, {})) {}

Subscriptions& Subscriptions::operator=(Subscriptions&& other) noexcept {
    // On self-assignment Clear would drop the very subscriptions to be kept. Otherwise the old
    // ones must leave the bus first, as destroying a Subscription does not unsubscribe it.
    if (this != &other) {
        Clear();
        list_ = std::exchange(other.list_, {});
    }
    return *this;
}

void Subscriptions::Subscribe(std::int32_t eventType, Handler handler) {
    list_.push_back(Messanger::Subscribe(eventType, handler));
}

void Subscriptions::Clear() {
    // The list is emptied before the loop, so a second Clear, such as the destructor's, cannot
    // remove an equal handler subscribed elsewhere.
    for (const Subscription& subscription : std::exchange(list_, {})) {
        subscription.Unsubscribe();
    }
}

Subscription Messanger::Subscribe(std::int32_t eventType, Handler handler) {
    Table()[eventType].push_back(handler);
    return Subscription(handler, eventType);
}

void Messanger::Unsubscribe(std::int32_t eventType, Handler handler) {
    auto& table = Table();
    const auto entry = table.find(eventType);
    if (entry == table.end()) {
        return;
    }
    auto& handlers = entry->second;
    const auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
    if (last == handlers.rend()) {
        return;
    }
    // A reverse iterator's base() lies one past its element, hence the step. For handlers A, B, A,
    // removing A finds index 2 and leaves A, B.
    handlers.erase(std::next(last).base());
    if (handlers.empty()) {
        // Dropping the empty list keeps HasEntry true only while a handler is subscribed.
        table.erase(entry);
    }
}

void Messanger::SendMessage(std::int32_t eventType, const MessageArg& arg) {
    const auto& table = Table();
    // find, unlike operator[], adds no entry for an event nobody listens to.
    const auto entry = table.find(eventType);
    if (entry == table.end()) {
        return;
    }
    // Handlers may change the table while they run, so they are called from a copy. Some
    // messages go out every frame to a few handlers: those are copied onto the stack.
    const std::vector<Handler>& handlers = entry->second;
    constexpr std::size_t kOnStack = 8;
    if (handlers.size() <= kOnStack) {
        Handler copy[kOnStack];
        std::copy(handlers.begin(), handlers.end(), copy);
        // The span covers only the copied handlers: with three, the other five slots hold null
        // calls that must not be run.
        Deliver(eventType, arg, std::span(copy, handlers.size()));
    } else {
        const std::vector<Handler> copy = handlers;
        Deliver(eventType, arg, copy);
    }
}

bool Messanger::HasEntry(std::int32_t eventType) {
    return Table().contains(eventType);
}

std::size_t Messanger::HandlerCount(std::int32_t eventType) {
    const auto entry = Table().find(eventType);
    return entry == Table().end() ? 0 : entry->second.size();
}

// Subscriptions handed out earlier may still be undone afterwards; Unsubscribe simply returns when
// it finds no equal handler.
void Messanger::Clear() {
    Table().clear();
}

}  // namespace trio
