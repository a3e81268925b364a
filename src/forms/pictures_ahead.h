#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace trio {

// On every screen the form engine builds: once the screens are laid out and this one has been
// shown for a frame, the pictures of the screens it leads to decode on the workers while the
// player looks at it, so that the first frame of the next screen is not kept waiting; its own are
// asked for too, for a screen reached by a road nobody named. Pictures are decoded only as far
// ahead as that: the rest wait until a screen needs them.
class PicturesAhead : public platform::Behaviour {
  public:
    // Screen classes ("Forms.Lobby") and the screen classes each leads to.
    using Roads = std::map<std::string, std::vector<std::string>>;

    static void SetRoads(Roads roads) { roads_ = std::move(roads); }
    // Called by the layout pass: while the screens are being built, each is shown for a while
    // without the player seeing it.
    void Arm() { armed_ = true; }

  protected:
    void Frame() override;
    void OnHidden() override { done_ = false; }

  private:
    static inline Roads roads_;
    bool armed_ = false;
    bool done_ = false;
};

}  // namespace trio
