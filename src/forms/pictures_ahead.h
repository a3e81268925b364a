#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

namespace platform {
class GameObject;
}

namespace trio {

// On every screen the form engine builds: once the screens are laid out and this one has been
// shown for a frame, the pictures of the screens it leads to decode on the workers while the
// player looks at it, so that the first frame of the next screen is not kept waiting; its own are
// asked for too, for a screen reached by a road nobody named. Pictures are decoded only as far
// ahead as that: the rest wait until a screen needs them. Once the screens shown have settled,
// the pictures that neither they nor the screens one tap away show let go of their memory, to be
// decoded again when a road leads near them.
class PicturesAhead : public platform::Behaviour {
  public:
    // Screen classes ("Forms.Lobby") and the screen classes each leads to; kOpener among them
    // stands for the screens shown before it, to which it returns (a pause menu, to the game).
    // kUnderneath stands for the pictures drawn under every screen (SetUnderneath), which a
    // screen that covers them all over does not keep, and a road to one that shows them needs.
    using Roads = std::map<std::string, std::vector<std::string>>;
    static constexpr std::string_view kOpener = "(opener)";
    static constexpr std::string_view kUnderneath = "(underneath)";

    // Seconds from a screen's first frame to the letting go: a screen that leaves, a fade, or
    // the splash over the first screen (two seconds at most once the screens are built) is drawn
    // no more by then.
    static constexpr double kSettleSeconds = 2.5;

    static void SetRoads(Roads roads) { roads_ = std::move(roads); }
    // The path of the object whose pictures lie under every screen ("/BG/Background").
    static void SetUnderneath(std::string path) { underneath_ = std::move(path); }
    // Called by the layout pass: while the screens are being built, each is shown for a while
    // without the player seeing it.
    void Arm() { armed_ = true; }

  protected:
    void Frame() override;
    void OnHidden() override { done_ = false; }

  private:
    // Asks for the pictures of `screen` and of the screens its roads lead to.
    static void AskAhead(const platform::GameObject& screen);
    static std::vector<std::string> ShownNames();
    platform::Routine LetGoOfTheRest();

    static inline Roads roads_;
    static inline std::string underneath_;
    // The screens shown when a screen last arrived, and for each screen those of them that it
    // hid as it arrived: its opener.
    static inline std::vector<std::string> shownAtLastArrival_;
    static inline std::map<std::string, std::vector<std::string>> openers_;
    bool armed_ = false;
    bool done_ = false;
};

}  // namespace trio
