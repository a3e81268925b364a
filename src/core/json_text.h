#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace trio {

// Members keep the order of the file, so that a loader that stops at a fault has read exactly
// what came before it.
using Json = nlohmann::ordered_json;

// The JSON value of a resource's text. Text that is not JSON throws platform::DataError with the
// byte offset of the fault.
Json ParseJson(std::string_view text, const std::string& resourcePath);

// "an object", "a string", ... for messages.
std::string_view KindOf(const Json& value);

// A scalar as it would be written in the file (long texts cut short), or its kind.
std::string Shown(const Json& value);

}  // namespace trio
