#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Skeleton or atlas data that cannot be used. The message names the resource, the place in it
// (a byte offset or a member path such as armatures[0].bones[2].parent) and what is wrong there.
class AnimationDataError : public std::runtime_error {
  public:
    AnimationDataError(std::string resourcePath, std::string_view where, std::string_view what)
        : std::runtime_error(resourcePath + ": " + std::string(where) + ": " + std::string(what)),
          resourcePath_(std::move(resourcePath)) {}

    const std::string& ResourcePath() const { return resourcePath_; }

  private:
    std::string resourcePath_;
};

}  // namespace platform
