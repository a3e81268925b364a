#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"

namespace platform {
class SpriteRenderer;
}

namespace trio {

// The silhouette that takes a broken emoji's place and shatters into pieces that fall onto the
// divider. The game makes one, puts it where the emoji stood, and explodes it at once.
class SmileDestruction : public platform::Behaviour {
  public:
    // Pieces meet only the divider's floor: they fall past the emoji of the rows, and lie on
    // the floor side by side and over each other as shards do, rather than piling up and
    // squirting each other off the ends of the floor when a burst lands at once.
    static constexpr std::uint16_t kPieceCategory = 0x0002;
    static constexpr std::uint16_t kFloorCategory = 0x0004;
    // The silhouette's outline: points on the ellipse that fits the sprite.
    static constexpr int kOutlinePoints = 16;

    // Added to the object when it wakes.
    platform::SpriteRenderer* spriteRenderer = nullptr;

    // Shows the sprite at the emoji's size on the emoji layer, at the world's origin, and cuts
    // its pieces, hidden under the object until it explodes.
    void InitSmileDestruction(std::shared_ptr<const platform::Sprite> sprite);
    // Sets the pieces loose with a burst from the object's position; the object goes at the
    // end of the frame.
    void Explode();

  protected:
    void Wake() override { Renderer(); }

  private:
    platform::SpriteRenderer& Renderer();
    void SetOutline();
};

}  // namespace trio
