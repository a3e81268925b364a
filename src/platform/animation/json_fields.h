#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads the members of an animation data file, throwing DataError with the resource
// and the member path at the first one that is missing or of the wrong kind.
class JsonFields {
  public:
    using Json = nlohmann::json;

    explicit JsonFields(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}

    // Text that is not JSON fails with the byte offset of the fault; the top must be an object.
    Json Parse(std::string_view text) const;

    [[noreturn]] void Fail(std::string_view where, std::string_view what) const;

    static std::string At(std::string_view path, std::string_view member);
    static std::string At(std::string_view path, std::size_t index);

    const Json& Object(const Json& parent, std::string_view member, std::string_view path) const;
    // An array; an absent member reads as an empty one.
    const Json& Array(const Json& parent, std::string_view member, std::string_view path) const;
    std::string Text(const Json& parent, std::string_view member, std::string_view path) const;
    std::string Text(const Json& parent, std::string_view member, std::string_view path,
                     std::string fallback) const;
    float Number(const Json& parent, std::string_view member, std::string_view path) const;
    float Number(const Json& parent, std::string_view member, std::string_view path,
                 float fallback) const;
    int Integer(const Json& parent, std::string_view member, std::string_view path,
                int fallback) const;

  private:
    const Json* Find(const Json& parent, std::string_view member, std::string_view path) const;

    std::string resourcePath_;
};

}  // namespace platform
