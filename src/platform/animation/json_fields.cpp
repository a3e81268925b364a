/*
 * Gives the data readers checked access to parsed JSON. Parse yields the top object, and the typed
 * getters then take a parent value, a member name and the parent's path. They look the member up
 * through Find, check its kind and convert it. Whatever is wrong ends in Fail, which throws with
 * the resource path and a place built by At, so callers need no error checks of their own.
 */
#include "platform/animation/json_fields.h"

#include <cmath>
#include <limits>

#include "platform/resources/data_error.h"

namespace platform {

JsonFields::Json JsonFields::Parse(std::string_view text) const {
    Json value;
    try {
        value = Json::parse(text);
    } catch (const Json::parse_error& error) {
        Fail("byte " + std::to_string(error.byte), "not JSON");
    } catch (const Json::out_of_range&) {
        // The parser reports a number too big for a double, such as 1e999, with this separate
        // exception type, which the handler above does not catch.
        Fail("text", "a number is too large to read");
    }
    if (!value.is_object()) {
        Fail("top", "an object belongs here");
    }
    return value;
}

void JsonFields::Fail(std::string_view where, std::string_view what) const {
    throw DataError(resourcePath_, where, what);
}

// An empty path stands for the top object, so its members get no leading dot: "name" at the top,
// "bones[2].name" deeper down.
std::string JsonFields::At(std::string_view path, std::string_view member) {
    return path.empty() ? std::string(member) : std::string(path) + "." + std::string(member);
}

std::string JsonFields::At(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

// Null means only that the member is absent. A member written as JSON null is found, and then
// fails the caller's check of its kind.
const JsonFields::Json* JsonFields::Find(const Json& parent, std::string_view member,
                                         std::string_view path) const {
    // The library's find treats a non-object as having no members, so without this check a wrong
    // parent would pass for one whose members are all absent.
    if (!parent.is_object()) {
        Fail(path, "an object belongs here");
    }
    const auto found = parent.find(member);
    return found == parent.end() ? nullptr : &*found;
}

const JsonFields::Json& JsonFields::Object(const Json& parent, std::string_view member,
                                           std::string_view path) const {
    const Json* value = Find(parent, member, path);
    if (!value) {
        Fail(At(path, member), "missing");
    }
    if (!value->is_object()) {
        Fail(At(path, member), "an object belongs here");
    }
    return *value;
}

const JsonFields::Json& JsonFields::Array(const Json& parent, std::string_view member,
                                          std::string_view path) const {
    // Static because the function returns a reference, which would dangle if the empty array were
    // a local.
    static const Json kEmpty = Json::array();
    const Json* value = Find(parent, member, path);
    if (!value) {
        return kEmpty;
    }
    if (!value->is_array()) {
        Fail(At(path, member), "an array belongs here");
    }
    return *value;
}

std::string JsonFields::Text(const Json& parent, std::string_view member,
                             std::string_view path) const {
    const Json* value = Find(parent, member, path);
    if (!value) {
        Fail(At(path, member), "missing");
    }
    if (!value->is_string()) {
        Fail(At(path, member), "a text belongs here");
    }
    return value->get<std::string>();
}

std::string JsonFields::Text(const Json& parent, std::string_view member, std::string_view path,
                             std::string fallback) const {
    // The fallback covers absence only: a member that is present but of the wrong kind still fails
    // in the overload called here.
    return Find(parent, member, path) ? Text(parent, member, path) : fallback;
}

float JsonFields::Number(const Json& parent, std::string_view member, std::string_view path) const {
    const Json* value = Find(parent, member, path);
    if (!value) {
        Fail(At(path, member), "missing");
    }
    if (!value->is_number()) {
        Fail(At(path, member), "a number belongs here");
    }
    // Read as a double first, so that 1e39, which a double holds but a float does not, is refused
    // before the narrowing cast.
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(At(path, member), "the number is out of range");
    }
    return static_cast<float>(number);
}

float JsonFields::Number(const Json& parent, std::string_view member, std::string_view path,
                         float fallback) const {
    return Find(parent, member, path) ? Number(parent, member, path) : fallback;
}

int JsonFields::Integer(const Json& parent, std::string_view member, std::string_view path,
                        int fallback) const {
    const Json* value = Find(parent, member, path);
    if (!value) {
        return fallback;
    }
    // The parser stores 2.0 as a floating-point number, so it is refused although its value is
    // whole. The range is tested before get<int>, which narrows without checking: 3000000000 fails
    // here instead of wrapping.
    if (!value->is_number_integer() || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        Fail(At(path, member), "a whole number belongs here");
    }
    return value->get<int>();
}

}  // namespace platform
