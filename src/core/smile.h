#pragma once

#include <optional>

#include "core/emoji.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/vector.h"

namespace platform {
class ArmatureComponent;
}

namespace trio {

// Carried by every animated emoji: knows the emoji's kind, read back from its object's name, and
// shifts the emoji so that its drawing sits centred on its parent. While it is on show its idle
// animation rests on its first frame and plays once at each of the emoji's turns (IdleTurns).
class Smile : public platform::Behaviour {
  public:
    // Reads the kind from the object's name ("animWink", or "8" as the pairs game names it) and
    // works out the correction from its catalogue offset and the object's scale. A name that reads
    // as no kind throws std::invalid_argument naming it.
    void InitCorrectPosition();
    // Called after the emoji is made or moved: places it at its parent's centre plus the
    // correction.
    void CorrectPosition();

    platform::Vec3 correct;
    Emoji EmojiType = Emoji::VeryUnhappy;

  protected:
    void Wake() override;
    void OnShown() override;
    void Frame() override;
    void OnHidden() override;

  private:
    // Back to the animation's first frame, held there, and in line for a turn.
    void Rest();

    // The animation on the same object, if there is one.
    platform::ArmatureComponent* armature_ = nullptr;
    // When the turn playing ends (game time).
    std::optional<double> turnEnds_;
};

}  // namespace trio
