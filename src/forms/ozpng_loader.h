#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/sprite.h"
#include "platform/scene/vector.h"

namespace trio {

// Hands out the game's pictures by container name and number. Containers are the resources
// "Sprites/<name>"; each is read at most once per run for its sprites and once for its sizes,
// into two caches that are never emptied. A container that is missing or broken throws
// platform::ResourceError and is not cached, so a later call tries again.
class OZPNGLoader {
  public:
    OZPNGLoader() = delete;

    // The sprite numbered `idx`, shared; null, with a diagnostic line, when there is none. The
    // line begins with `user`, the form and element that show it, when given.
    static std::shared_ptr<const platform::Sprite> LoadOZPNG(const std::string& layoutName,
                                                             std::int32_t idx,
                                                             std::string_view user = {});
    // The size of selection `idx` in pixels without decoding the image; (-1, -1), with a
    // diagnostic line beginning with `user` as LoadOZPNG's, when there is none.
    static platform::Vec2 LoadOriginalSize(const std::string& layoutName, std::int32_t idx,
                                           std::string_view user = {});
};

}  // namespace trio
