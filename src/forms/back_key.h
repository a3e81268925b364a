#pragma once

namespace trio {

class Form;

// The back key as the screens take it. Each screen decides on the screens that were shown when
// the key arrived, as the frame began, so the order in which screens step does not matter: a
// screen that closes on the key still covers the one beneath it for the rest of the frame, and a
// screen that the key opens does not take the same press again.
class BackKey {
  public:
    BackKey() = delete;

    // Whether the back key was released this frame while `screen` was the topmost screen shown:
    // a screen beneath another does not take it.
    static bool ReleasedOn(const Form& screen);
    // Whether `screen` was shown when this frame's back key arrived.
    static bool WasShown(const Form& screen);
};

}  // namespace trio
