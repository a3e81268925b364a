/*
 * Keeps the object hierarchy and drives its behaviours through each frame. Showing an object puts
 * its behaviours into queues ordered by serial, first waiting_ and, once started, frameSteps_ and
 * lateFrameSteps_; hiding takes them out and stops their routines. Steps may call back into the
 * scene while a pass walks a queue, so the passes find their place again by serial. Destroying
 * only marks; RemoveDestroyed() runs the last steps and frees at the end of RunFrame(), so
 * pointers held by the passes before it stay valid.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/exception_barrier.h"
#include "platform/scene/time.h"

namespace platform {

Scene::Scene() : previousActive_(active_) {
    active_ = this;
    Time::Reset();
}

// Runs the last steps of the whole hierarchy before freeing any of it, while this scene still
// holds its objects. Routines go before the roots because their entries point at the behaviours
// that own them.
Scene::~Scene() {
    std::vector<Behaviour*> gone;
    for (auto& root : roots_) {
        Finalize(*root, gone);
    }
    routines_.Clear();
    roots_.clear();
    if (active_ == this) {
        active_ = previousActive_;
    }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    // Set before OwnerList() is asked, since the parent decides which list takes the object.
    created.parent_ = parent;
    created.OwnerList().push_back(std::move(object));
    return created;
}

// "/Canvas/Lobby" loses its slash, matches the root "Canvas" and passes "Lobby" on to it. The
// first root of that name decides; a later one with the same name is not tried.
GameObject* Scene::Find(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() == rootName) {
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Scene::Contains(const GameObject* object) const {
    return ContainsIn(roots_, object);
}

bool Scene::ContainsIn(const std::vector<std::unique_ptr<GameObject>>& list,
                       const GameObject* object) {
    for (const auto& candidate : list) {
        if (candidate.get() == object || ContainsIn(candidate->children_, object)) {
            return true;
        }
    }
    return false;
}

bool Scene::Contains(const Behaviour* behaviour) const {
    return std::find(behaviours_.begin(), behaviours_.end(), behaviour) != behaviours_.end();
}

void Scene::Destroy(GameObject& object) {
    object.destroyPending_ = true;
    objectsDestroyed_ = true;
    objectDestroyPending_ = true;
}

void Scene::Destroy(Behaviour& behaviour) {
    // A behaviour must enter the list once only: RemoveDestroyed() frees it on the first entry,
    // and a second would point at freed memory.
    if (!behaviour.destroyPending_) {
        behaviour.destroyPending_ = true;
        ++arrangement_;
        destroyedBehaviours_.push_back(&behaviour);
    }
}

void Scene::RunFrame(float deltaTime) {
    Time::BeginFrame(deltaTime);
    if (stages_.input) {
        stages_.input();
    }
    if (stages_.physics) {
        stages_.physics();
    }
    RunStarts();
    RunSteps(frameSteps_, &Behaviour::Frame, &Behaviour::withoutFrame_, "Frame");
    routines_.ResumeReady();
    RunSteps(lateFrameSteps_, &Behaviour::LateFrame, &Behaviour::withoutLateFrame_, "LateFrame");
    if (stages_.render) {
        stages_.render();
    }
    RemoveDestroyed();
}

void Scene::Register(Behaviour& behaviour) {
    behaviour.serial_ = ++lastSerial_;
    ++arrangement_;
    behaviours_.push_back(&behaviour);
}

void Scene::Enqueue(Behaviour& behaviour) {
    if (!behaviour.started_) {
        // emplace() reports whether it inserted, so queueing a behaviour twice neither duplicates
        // it nor counts as an edit.
        queueEdits_ += waiting_.emplace(behaviour.serial_, &behaviour).second;
        return;
    }
    if (!behaviour.withoutFrame_) {
        queueEdits_ += frameSteps_.emplace(behaviour.serial_, &behaviour).second;
    }
    if (!behaviour.withoutLateFrame_) {
        queueEdits_ += lateFrameSteps_.emplace(behaviour.serial_, &behaviour).second;
    }
}

void Scene::Dequeue(Behaviour& behaviour) {
    queueEdits_ += waiting_.erase(behaviour.serial_) + frameSteps_.erase(behaviour.serial_) +
                   lateFrameSteps_.erase(behaviour.serial_);
}

void Scene::SyncShown(GameObject& top) {
    const bool shown = top.activeInHierarchy();
    // Steps may add behaviours or children as they run, so the lists are walked by index.
    for (std::size_t i = 0; i < top.behaviours_.size(); ++i) {
        SyncShown(*top.behaviours_[i], shown);
    }
    for (std::size_t i = 0; i < top.children_.size(); ++i) {
        SyncShown(*top.children_[i]);
    }
}

void Scene::SyncShown(Behaviour& behaviour, bool shown) {
    if (behaviour.destroyPending_ || behaviour.shown_ == shown) {
        return;
    }
    GameObject& object = *behaviour.gameObject_;
    if (shown) {
        if (!behaviour.woken_) {
            // Set before the call, so that a Wake() which leads back here does not run again.
            behaviour.woken_ = true;
            RunGuarded(&object, &behaviour, "Wake", [&] { behaviour.Wake(); });
            // Waking may have hidden the object again.
            if (!object.activeInHierarchy()) {
                return;
            }
        }
        // State and queue are settled before OnShown() runs, so a step that hides the behaviour
        // again finds it shown and can take it out properly.
        behaviour.shown_ = true;
        Enqueue(behaviour);
        RunGuarded(&object, &behaviour, "OnShown", [&] { behaviour.OnShown(); });
    } else {
        behaviour.shown_ = false;
        Dequeue(behaviour);
        routines_.StopAll(behaviour);
        RunGuarded(&object, &behaviour, "OnHidden", [&] { behaviour.OnHidden(); });
    }
}

// Asks destroyPending() rather than the behaviour's own flag, because destroying an object leaves
// the flags of its behaviours unset until Finalize().
bool Scene::Runnable(const Behaviour& behaviour) {
    return behaviour.shown_ && !behaviour.destroyPending();
}

void Scene::RunStarts() {
    // In the order the behaviours were added, as the steps go: one added or shown by another's
    // start, after it in that order, starts in the same pass; one before it, in the next frame.
    for (auto next = waiting_.begin(); next != waiting_.end();) {
        const std::uint64_t serial = next->first;
        Behaviour& behaviour = *next->second;
        // Taken out before Start() runs, since that step may edit the queue; the pass goes on from
        // the serial instead. With 3, 5 and 8 waiting, a start of 5 that shows 4 and adds 9 leads
        // on to 8 and 9, while 4 waits for the next frame.
        waiting_.erase(next);
        ++queueEdits_;
        if (!behaviour.started_ && Runnable(behaviour)) {
            // Set before Start(), so that hiding and showing within it queues the behaviour for
            // its steps, not for a second start.
            behaviour.started_ = true;
            ++startsRun_;
            behaviour.startFailure_ =
                RunGuarded(behaviour.gameObject_, &behaviour, "Start", [&] { behaviour.Start(); });
            if (Runnable(behaviour)) {
                Enqueue(behaviour);
            }
        }
        next = waiting_.upper_bound(serial);
    }
}

void Scene::RunSteps(Queue& queue, void (Behaviour::*step)(), bool Behaviour::*without,
                     std::string_view stepName) {
    // Behaviours added during the pass have not started yet and wait for the next frame; one
    // shown during the pass steps in it when it comes after the step that showed it.
    const std::uint64_t lastBefore = lastSerial_;
    for (auto next = queue.begin(); next != queue.end() && next->first <= lastBefore;) {
        const std::uint64_t serial = next->first;
        Behaviour& behaviour = *next->second;
        // An unchanged count means the iterator is still valid and can simply advance. With 2, 5
        // and 9 queued, a step of 5 that hides 9 ends the pass, and one that shows an already
        // started 7 goes on to 7.
        const std::uint64_t edits = queueEdits_;
        if (Runnable(behaviour)) {
            RunGuarded(behaviour.gameObject_, &behaviour, stepName, [&] { (behaviour.*step)(); });
            if (behaviour.*without) {
                // Erased by serial, not by iterator: the step may have hidden its own behaviour,
                // which already removed the entry.
                queueEdits_ += queue.erase(serial);
            }
        }
        // A step that showed or hid behaviours may have moved what comes next.
        next = edits == queueEdits_ ? std::next(next) : queue.upper_bound(serial);
    }
}

void Scene::RemoveDestroyed() {
    std::vector<Behaviour*> gone;
    // Destroy steps may destroy more, which then goes in the same frame.
    while (!destroyedBehaviours_.empty() || objectsDestroyed_) {
        // Swapped out first, so that behaviours destroyed by the last steps collect in a fresh
        // list for the next round of the loop.
        auto behaviours = std::exchange(destroyedBehaviours_, {});
        for (Behaviour* behaviour : behaviours) {
            if (behaviour->gameObject_->destroyPending()) {
                continue;  // goes with its object below
            }
            Finalize(*behaviour, gone);
            auto& list = behaviour->gameObject_->behaviours_;
            std::erase_if(list, [&](auto& owned) { return owned.get() == behaviour; });
        }
        if (std::exchange(objectsDestroyed_, false)) {
            std::vector<GameObject*> objects;
            CollectDestroyed(roots_, objects);
            // All marked objects run their last steps before the first is freed, so that those
            // steps can still reach the other objects going in this round.
            for (GameObject* object : objects) {
                Finalize(*object, gone);
            }
            for (GameObject* object : objects) {
                auto& list = object->OwnerList();
                std::erase_if(list, [&](auto& owned) { return owned.get() == object; });
            }
        }
    }
    if (!gone.empty()) {
        // The pointers are only compared here, as the behaviours are already freed. One sweep with
        // a set replaces a search of behaviours_ for each of them.
        const std::unordered_set<Behaviour*> goneSet(gone.begin(), gone.end());
        std::erase_if(behaviours_, [&](Behaviour* behaviour) { return goneSet.count(behaviour); });
        ++arrangement_;
    }
    // Every object marked has gone with its subtree.
    objectDestroyPending_ = false;
}

// Stops at the topmost marked object of each branch. Its descendants go with it, so listing them
// too would finalise them twice and touch them after they were freed.
void Scene::CollectDestroyed(std::vector<std::unique_ptr<GameObject>>& list,
                             std::vector<GameObject*>& found) {
    for (auto& object : list) {
        if (object->destroyPending_) {
            found.push_back(object.get());
        } else {
            CollectDestroyed(object->children_, found);
        }
    }
}

void Scene::Finalize(GameObject& top, std::vector<Behaviour*>& gone) {
    top.destroyPending_ = true;
    objectDestroyPending_ = true;
    // The size is read anew each time, so behaviours and children added by the last steps are
    // finalised too.
    for (std::size_t i = 0; i < top.behaviours_.size(); ++i) {
        Finalize(*top.behaviours_[i], gone);
    }
    for (std::size_t i = 0; i < top.children_.size(); ++i) {
        Finalize(*top.children_[i], gone);
    }
}

void Scene::Finalize(Behaviour& behaviour, std::vector<Behaviour*>& gone) {
    GameObject& object = *behaviour.gameObject_;
    // Marked first, so that nothing its last steps do can show it again.
    behaviour.destroyPending_ = true;
    ++arrangement_;
    Dequeue(behaviour);
    routines_.StopAll(behaviour);
    // Clearing shown_ first keeps OnHidden() from running twice. A behaviour already hidden skips
    // it, and one that was never woken gets no OnDestroyed() either.
    if (behaviour.shown_) {
        behaviour.shown_ = false;
        RunGuarded(&object, &behaviour, "OnHidden", [&] { behaviour.OnHidden(); });
    }
    if (behaviour.woken_) {
        RunGuarded(&object, &behaviour, "OnDestroyed", [&] { behaviour.OnDestroyed(); });
    }
    gone.push_back(&behaviour);
}

}  // namespace platform
