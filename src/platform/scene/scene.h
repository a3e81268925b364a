#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/routine_scheduler.h"

namespace platform {

// The parts of a frame that live outside the scene core; each runs in its place in the frame.
struct FrameStages {
    std::function<void()> input;
    std::function<void()> physics;
    std::function<void()> render;
};

// The one scene: its root objects, the behaviours on them and the frame that drives them.
// A frame runs input, physics, starts, frame steps, routines, late frame steps, render, and then
// removes what was destroyed during it.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that is running; the game has one at a time.
    static Scene* Active() { return active_; }

    // A new shown object at the end of `parent`'s children, or a new root.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // The object at a path of names from a root: "/Timer", "/Canvas/Lobby" (the leading slash
    // may be left out); shown or hidden.
    GameObject* Find(std::string_view path) const;
    std::size_t RootCount() const { return roots_.size(); }
    // Whether the object or behaviour is still in the scene; safe to ask of one that is gone, as
    // the pointer is only compared.
    bool Contains(const GameObject* object) const;
    bool Contains(const Behaviour* behaviour) const;
    GameObject& Root(std::size_t index) const { return *roots_.at(index); }

    // Destroys the object and its descendants, or one behaviour, at the end of the frame. Until
    // then they stay in the hierarchy but take no further steps.
    void Destroy(GameObject& object);
    void Destroy(Behaviour& behaviour);

    void RunFrame(float deltaTime);
    // How many start steps have run: what only a start changes stays as it was while this does.
    std::uint64_t startsRun() const { return startsRun_; }
    // How many times a behaviour was added, destroyed or taken away, or an object moved to
    // another parent: what is found by looking for behaviours up or down the hierarchy stays
    // found while this stands.
    std::uint64_t arrangement() const { return arrangement_; }
    FrameStages& stages() { return stages_; }
    RoutineScheduler& routines() { return routines_; }

  private:
    friend class GameObject;

    void Register(Behaviour& behaviour);
    // Brings the OnShown/OnHidden state of every behaviour in the subtree in line with whether
    // its object is now shown.
    void SyncShown(GameObject& top);
    void SyncShown(Behaviour& behaviour, bool shown);
    std::vector<std::unique_ptr<GameObject>>& Roots() { return roots_; }

    // Behaviours by their serial, the order in which they were added.
    using Queue = std::map<std::uint64_t, Behaviour*>;

    // Puts a shown behaviour in line for its start or its steps, and takes a hidden one out.
    void Enqueue(Behaviour& behaviour);
    void Dequeue(Behaviour& behaviour);
    void RunStarts();
    void RunSteps(Queue& queue, void (Behaviour::*step)(), bool Behaviour::*without,
                  std::string_view stepName);
    void RemoveDestroyed();
    // Hides and destroys every behaviour of the subtree, noting them in `gone`.
    void Finalize(GameObject& top, std::vector<Behaviour*>& gone);
    void Finalize(Behaviour& behaviour, std::vector<Behaviour*>& gone);
    void CollectDestroyed(std::vector<std::unique_ptr<GameObject>>& list,
                          std::vector<GameObject*>& found);
    static bool Runnable(const Behaviour& behaviour);
    static bool ContainsIn(const std::vector<std::unique_ptr<GameObject>>& list,
                           const GameObject* object);

    static inline Scene* active_ = nullptr;
    Scene* previousActive_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::uint64_t lastSerial_ = 0;
    std::uint64_t startsRun_ = 0;
    // The shown behaviours that have not started, and the started ones that are shown, less
    // those found to have no frame step or no late frame step: a frame walks only these.
    Queue waiting_;
    Queue frameSteps_;
    Queue lateFrameSteps_;
    // Counts the entries put in or taken out of the queues, so that a pass knows when its place
    // in one must be found again.
    std::uint64_t queueEdits_ = 0;
    std::vector<Behaviour*> destroyedBehaviours_;
    bool objectsDestroyed_ = false;
    // Whether an object of the scene is marked to be destroyed: until one is, no object asks its
    // parents.
    bool objectDestroyPending_ = false;
    std::uint64_t arrangement_ = 0;
    RoutineScheduler routines_;
    FrameStages stages_;
};

}  // namespace platform
