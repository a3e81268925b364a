/*
 * Keeps the tree of scene objects: who owns whom, who is active and which behaviours are attached.
 * An object in the tree is held by one list, its parent's children or the scene's roots, and
 * OwnerList picks that list from parent_, so parent_ and the list must change together. A new
 * parent, a changed active flag and an added behaviour each end in the scene's SyncShown, called
 * once the new state is complete.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace platform {

// The new object is in no owner list yet; SetParent and the sibling methods need it to be in one.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : "/" + name_;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Putting an object under itself or a descendant would close a loop, and the walks up parent_,
    // such as Path, would never end.
    if (parent == this || (parent && IsAncestorOf(*parent))) {
        throw std::invalid_argument("cannot put " + Path() + " under " +
                                    (parent ? parent->Path() : std::string("itself")));
    }
    // Read while the old parent still applies, because the move changes what the local values mean
    // in the world.
    const Vec3 worldPosition = transform_->position();
    const float worldRotation = transform_->rotation();
    const Vec2 worldScale = transform_->lossyScale();

    auto& from = OwnerList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Keeps the object alive between the two lists; erase then removes only an empty pointer.
    // OwnerList is asked once before parent_ changes and once after, giving the old list and then
    // the new one.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    OwnerList().push_back(std::move(self));
    ++scene_.arrangement_;

    if (keepWorldPosition) {
        Transform* up = transform_->parent();
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
        if (up) {
            const Vec2 parentScale = up->lossyScale();
            // Divides the new parent's scale out: a world scale of 2 under a parent of 4 becomes a
            // local 0.5. A parent scale of zero cannot be divided out, so the world value is used
            // as it is.
            transform_->SetLocalScale(
                {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
        } else {
            transform_->SetLocalScale(worldScale);
        }
    }
    scene_.SyncShown(*this);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    return static_cast<std::size_t>(it - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = OwnerList();
    const std::size_t from = SiblingIndex();
    // An index past the end means the last place. The list holds at least this object, so size() -
    // 1 does not wrap.
    const std::size_t to = std::min(index, list.size() - 1);
    if (from < to) {
        // Moving A to 2 in A B C D gives B C A D: those between shift down by one.
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else if (to < from) {
        // Moving D to 1 in A B C D gives A D B C: those between shift up by one.
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
}

// An empty path gives this object. The first child of a name is taken with no way back: with two
// children called "Panel", "Panel/btnPlay" is searched for in the first only.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// An object does not count as its own ancestor, which is why SetParent tests for itself
// separately.
bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* up = other.parent_; up; up = up->parent_) {
        if (up == this) {
            return true;
        }
    }
    return false;
}

RectTransform& GameObject::MakeRect() {
    if (RectTransform* existing = transform_->AsRect()) {
        return *existing;
    }
    auto rect = std::make_unique<RectTransform>(*this);
    rect->SetLocalRotation(transform_->localRotation());
    rect->SetLocalScale(transform_->localScale());
    // Destroys the old transform, so a Transform reference taken before this call must not be used
    // after it.
    transform_ = std::move(rect);
    return *transform_->AsRect();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

bool GameObject::destroyPending() const {
    // Saves the climb while no object is waiting to be destroyed; it relies on the scene's flag
    // being set whenever an object's own is.
    if (!scene_.objectDestroyPending_) {
        return false;
    }
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->destroyPending_) {
            return true;
        }
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Only the first change in a frame records the old state. An active object hidden and shown
    // again in frame 7 still has true recorded.
    if (changedInFrame_ != Time::frameCount()) {
        changedInFrame_ = Time::frameCount();
        activeBeforeChange_ = activeSelf_;
    }
    activeSelf_ = active;
    scene_.SyncShown(*this);
}

bool GameObject::activeSelfAtFrameStart() const {
    // An object active as frame 7 began and hidden during it gives true until frame 7 ends, and
    // false in frame 8.
    return changedInFrame_ == Time::frameCount() ? activeBeforeChange_ : activeSelf_;
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& attached = *behaviour;
    // Set before the scene hears of the behaviour, since its steps may use gameObject().
    attached.gameObject_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_.Register(attached);
    scene_.SyncShown(attached, activeInHierarchy());
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
    return parent_ ? parent_->children_ : scene_.Roots();
}

}  // namespace platform
