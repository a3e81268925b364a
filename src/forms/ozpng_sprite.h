#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/behaviour.h"

namespace trio {

// Shows one sprite of a container on its object's image: set where the behaviour is placed and
// shown when it starts, or changed later with SetSprite.
class OZPNGSprite : public platform::Behaviour {
  public:
    std::string layout;  // empty: the image is left as it is
    std::int32_t index = 0;

    void SetSprite(std::string newLayout, std::int32_t newIndex);

  protected:
    void Start() override;

  private:
    void Show();
};

}  // namespace trio
