#pragma once

namespace trio {

class Form;

// The screen in front: the topmost screen shown as the frame began. Only it takes the keys (the
// back key, the focus keys, a controller), as only the topmost screen under the pointer takes a
// press. Deciding on the screens shown as the frame began keeps the order in which screens step
// from mattering: a screen that closes on a key still covers the one beneath it for the rest of
// the frame, and a screen that a key opens does not take the same key again.
bool InFront(const Form& screen);

// Whether the controller's Start, which pauses, was pressed this frame with `screen` in front.
bool PausePressedOn(const Form& screen);

}  // namespace trio
