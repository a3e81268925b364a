#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace trio {

// Reading a message argument as a kind it does not hold.
class MessageArgError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The one argument of a message: nothing (null), a text or a boolean. Conversions are implicit so
// that posting reads naturally: SendMessage(Events::PlayEffect, "effects/click").
class MessageArg {
  public:
    MessageArg() = default;
    MessageArg(std::nullptr_t) {}
    MessageArg(std::string text) : value_(std::move(text)) {}
    MessageArg(std::string_view text) : value_(std::string(text)) {}
    MessageArg(const char* text) {
        if (text) {
            value_ = std::string(text);
        }
    }
    MessageArg(bool value) : value_(value) {}
    // A number would otherwise quietly become a boolean.
    template <class T>
    requires std::is_arithmetic_v<T> &&(!std::same_as<T, bool>)MessageArg(T) = delete;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsBool() const { return std::holds_alternative<bool>(value_); }

    // Throw MessageArgError when the argument holds another kind.
    const std::string& AsText() const {
        if (!IsText()) {
            throw WrongKind("text");
        }
        return std::get<std::string>(value_);
    }
    bool AsBool() const {
        if (!IsBool()) {
            throw WrongKind("boolean");
        }
        return std::get<bool>(value_);
    }

    // "null", the text itself, or "true" / "false".
    std::string ToString() const {
        if (IsText()) {
            return std::get<std::string>(value_);
        }
        if (IsBool()) {
            return std::get<bool>(value_) ? "true" : "false";
        }
        return "null";
    }

    friend bool operator==(const MessageArg&, const MessageArg&) = default;

  private:
    MessageArgError WrongKind(std::string_view expected) const {
        const std::string_view held = IsText() ? "text" : IsBool() ? "boolean" : "null";
        return MessageArgError("message argument: expected " + std::string(expected) +
                               ", but it holds " + std::string(held));
    }

    std::variant<std::monostate, std::string, bool> value_;
};

}  // namespace trio
