#pragma once

#include <string>

namespace platform {

class Scene;

// The advert network's start: its layer in the scene (AdLayer), the settings of this run
// (AdNetwork), and the one rewarded video made new.
class MobileAds {
  public:
    MobileAds() = delete;

    static void Initialize(Scene& scene, const std::string& appId);
};

}  // namespace platform
