#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

// A named object of the scene: a place in the hierarchy, a transform, a shown or hidden state
// and the behaviours attached to it. Objects are made by the scene and owned by their parent
// (roots by the scene); Scene::Destroy removes one at the end of the frame.
class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "/Root/Child/Leaf".
    std::string Path() const;

    GameObject* parent() const { return parent_; }
    // Moves this object to the end of `parent`'s children (null: to the scene's roots). Keeping
    // the world position keeps where it is, how it is turned and how large it looks; otherwise its
    // local values stay and it moves with its new parent.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_.at(index); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // The descendant at a path of child names such as "Panel/btnPlay", shown or hidden.
    GameObject* Find(std::string_view path) const;
    bool IsAncestorOf(const GameObject& other) const;

    Transform& transform() const { return *transform_; }
    // The rectangular transform, or null for a plain one.
    RectTransform* rectTransform() const { return transform_->AsRect(); }
    // Turns the transform into a rectangular one centred on its parent's rectangle (centred
    // anchors and pivot, no size, no anchored position), keeping its rotation and scale; an
    // object that has one keeps it.
    RectTransform& MakeRect();

    bool activeSelf() const { return activeSelf_; }
    // Shown: this object and every ancestor are active.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // activeSelf as the running frame began, before any of its steps showed or hid the object:
    // behaviours that answer the same input in one frame all decide on the same state, whatever
    // order they step in.
    bool activeSelfAtFrameStart() const;
    // Whether this object or an ancestor is to be destroyed at the end of the frame.
    bool destroyPending() const;

    template <class T, class... Args>
    T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* found = dynamic_cast<T*>(behaviour.get()); found && !found->destroyPending_) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t BehaviourCount() const { return behaviours_.size(); }
    Behaviour& BehaviourAt(std::size_t index) const { return *behaviours_.at(index); }

  private:
    friend class Scene;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    // The list that owns this object: the parent's children or the scene's roots.
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;

    Scene& scene_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    bool activeSelf_ = true;
    // activeSelf before the first change during the frame `changedInFrame_`.
    bool activeBeforeChange_ = true;
    std::uint64_t changedInFrame_ = 0;
    bool destroyPending_ = false;
};

}  // namespace platform
