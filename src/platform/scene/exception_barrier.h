#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Behaviour;
class GameObject;

// Logs an exception that escaped `step` of something on `object` (null when it belongs to no
// object), done by `behaviour` when one did it.
void ReportEscapedException(const GameObject* object, const Behaviour* behaviour,
                            std::string_view step, std::string_view message);

// Runs `action`; an exception that leaves it is logged with the object's path and goes no
// further, as every engine callback into the game needs. Returns its message, none when the
// action ran to its end.
template <class Action>
std::optional<std::string> RunGuarded(const GameObject* object, const Behaviour* behaviour,
                                      std::string_view step, Action&& action) noexcept {
    try {
        action();
        return std::nullopt;
    } catch (const std::exception& error) {
        ReportEscapedException(object, behaviour, step, error.what());
        return error.what();
    } catch (...) {
        ReportEscapedException(object, behaviour, step, "unknown exception");
        return "unknown exception";
    }
}

}  // namespace platform
