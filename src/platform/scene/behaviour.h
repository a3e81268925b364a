#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/routine.h"

namespace platform {

class GameObject;
class Transform;

// A piece of behaviour attached to a scene object. The scene calls its steps:
// - Wake, once, when it is first on a shown object (at once when added to one), then OnShown;
// - Start, once, before its first Frame;
// - Frame and LateFrame, every frame while its object is shown (a behaviour that leaves either
//   as it is here is called for it once and then passed over);
// - OnShown and OnHidden whenever its object's place in the shown hierarchy changes;
// - OnDestroyed, once, at the end of the frame in which it or its object was destroyed (after
//   OnHidden when it was shown), if it ever woke.
// Exceptions out of any step are logged with the object's path; the game goes on.
class Behaviour {
  public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool woken() const { return woken_; }
    bool started() const { return started_; }
    // The message of the exception that ended its Start early, if one did.
    const std::optional<std::string>& startFailure() const { return startFailure_; }
    // Whether OnShown was the last of OnShown and OnHidden to run.
    bool shown() const { return shown_; }
    // Whether it, or its object, is to be destroyed at the end of the frame.
    bool destroyPending() const;

    // Runs the routine up to its first wait; it then goes on under the scene until it ends, or
    // until this behaviour's object is hidden or destroyed. A hidden object cannot start one.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // The class name, for the log.
    std::string TypeName() const;

  protected:
    virtual void Wake() {}
    virtual void OnShown() {}
    virtual void Start() {}
    virtual void Frame() { withoutFrame_ = true; }
    virtual void LateFrame() { withoutLateFrame_ = true; }
    virtual void OnHidden() {}
    virtual void OnDestroyed() {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    // Its place in the scene's order of steps: the order in which behaviours were added.
    std::uint64_t serial_ = 0;
    bool woken_ = false;
    bool started_ = false;
    std::optional<std::string> startFailure_;
    bool shown_ = false;
    bool destroyPending_ = false;
    // Set by the steps above when a class has none of its own.
    bool withoutFrame_ = false;
    bool withoutLateFrame_ = false;
};

}  // namespace platform
