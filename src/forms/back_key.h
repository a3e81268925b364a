#pragma once

namespace trio {

class Form;

// The back key as the screens take it: only the screen in front takes it (see InFront), so the
// order in which screens step does not matter.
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
