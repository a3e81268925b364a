#pragma once

#include "platform/scene/affine.h"
#include "platform/scene/vector.h"

namespace platform {

class GameObject;
class RectTransform;

// Position, rotation about z (degrees, counter-clockwise) and scale of an object relative to its
// parent; world values follow the parent chain and are computed on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    // The parent object's transform; null for a root.
    Transform* parent() const;
    virtual RectTransform* AsRect() { return nullptr; }

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }
    void Rotate(float degrees) { localRotation_ += degrees; }

    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float degrees);
    // The world scale, ignoring any skew that rotated, unevenly scaled parents cause.
    Vec2 lossyScale() const;

  protected:
    // The local position and the own rectangle (none for a plain transform) that a parent's
    // rectangle gives: the world map goes down the chain once, each rectangle computed once.
    virtual Vec3 LocalPositionIn(const Rect&) const { return localPosition_; }
    virtual Rect RectIn(const Rect&) const { return {}; }

    Vec3 localPosition_;

  private:
    // The world map, with this transform's own rectangle in `ownRect`.
    Affine LocalToWorld(Rect& ownRect) const;
    // The sum of the local depths up the chain, the root's first.
    float WorldZ() const;

    GameObject& owner_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

}  // namespace platform
