#pragma once

#include <vector>

#include "platform/scene/vector.h"

namespace platform {

// What the player did since the previous frame. Mouse and touch are one pointer (a second finger
// is ignored); points are screen pixels, y up. The back key is Escape on a desktop and the back
// key of a phone. A pointer held when the window loses focus is let go without a release
// (Cancel): whatever it pressed or dragged is left as it was before the press. Space and Enter
// are the tap key, for games that take a tap anywhere. Keys and a game controller also move a
// focus: the arrows (or Tab), the press key, pause and the tray's numbers arrive as Keys, in the
// order they were pressed.
class Input {
  public:
    // What a key or a controller button asks of the screen in front.
    enum class Key { Up, Down, Left, Right, Next, Previous, Press, Pause, One, Two, Three, Four };

    struct PointerEvent {
        enum class Kind { Down, Move, Up, Cancel };
        Kind kind;
        Vec2 position;
    };

    static const std::vector<PointerEvent>& pointerEvents() { return events_; }
    static Vec2 pointerPosition() { return position_; }
    static bool pointerHeld() { return held_; }
    static bool backReleasedThisFrame() { return backReleased_; }
    static bool tapKeyReleasedThisFrame() { return tapKeyReleased_; }
    static bool focusLostThisFrame() { return focusLost_; }
    static bool focusGainedThisFrame() { return focusGained_; }
    static bool quitRequested() { return quitRequested_; }
    static const std::vector<Key>& keys() { return keys_; }

    // What the platform reports, between frames.
    static void BeginFrame();
    static void PointerDown(Vec2 position);
    static void PointerMove(Vec2 position);
    static void PointerUp(Vec2 position);
    static void BackReleased() { backReleased_ = true; }
    static void TapKeyReleased() { tapKeyReleased_ = true; }
    static void FocusChanged(bool focused);
    static void RequestQuit() { quitRequested_ = true; }
    static void KeyPressed(Key key) { keys_.push_back(key); }
    static void Reset();

  private:
    static inline std::vector<PointerEvent> events_;
    static inline std::vector<Key> keys_;
    static inline Vec2 position_;
    static inline bool held_ = false;
    static inline bool backReleased_ = false;
    static inline bool tapKeyReleased_ = false;
    static inline bool focusLost_ = false;
    static inline bool focusGained_ = false;
    static inline bool quitRequested_ = false;
};

}  // namespace platform
