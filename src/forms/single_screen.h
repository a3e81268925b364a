#pragma once

#include "forms/form.h"

namespace trio {

// A screen class of which the game builds one: `Screen::I` is that screen from its wake until it
// is destroyed, and null before and after. A screen that overrides Wake calls this one first.
template <class Screen>
class SingleScreen : public Form {
  public:
    static inline Screen* I = nullptr;

  protected:
    void Wake() override { I = static_cast<Screen*>(this); }
    // A second instance of the class (a test's, a rebuilt screen's) that goes leaves `I` to the
    // one that woke last.
    void OnDestroyed() override {
        Form::OnDestroyed();
        if (I == this) {
            I = nullptr;
        }
    }
};

}  // namespace trio
