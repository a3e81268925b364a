#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A resource that was read but holds something the game cannot use: configuration, strings, a
// form description, skeleton or atlas data. The message names the resource, the place in it (a
// byte offset or a member path such as sparaConfig.level.7.fieldSize or
// armatures[0].bones[2].parent) and what is wrong there.
class DataError : public std::runtime_error {
  public:
    DataError(std::string resourcePath, std::string_view where, std::string_view what)
        : std::runtime_error(resourcePath + ": " + std::string(where) + ": " + std::string(what)),
          resourcePath_(std::move(resourcePath)) {}

    const std::string& ResourcePath() const { return resourcePath_; }

  private:
    std::string resourcePath_;
};

}  // namespace platform
