/*
 * Derives an object's world placement from its local values and its parent's transform, recursing
 * up until a transform has no parent. Nothing is cached here, so a moved ancestor shows in the
 * next call. The setters work the other way, turning a world value into a local one against the
 * parent's present placement, so the parent has to be placed first.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* parentObject = owner_.parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

Affine Transform::LocalToWorld() const {
    Rect ownRect;
    return LocalToWorld(ownRect);
}

// The recursive call fills parentRect, so it must run before RectIn and LocalPositionIn read it; a
// root hands them a default Rect.
Affine Transform::LocalToWorld(Rect& ownRect) const {
    const Transform* up = parent();
    Rect parentRect;
    const Affine parentToWorld = up ? up->LocalToWorld(parentRect) : Affine{};
    ownRect = RectIn(parentRect);
    const Affine local = Affine::FromTranslationRotationScale(LocalPositionIn(parentRect).xy(),
                                                              localRotation_, localScale_);
    return up ? parentToWorld * local : local;
}

float Transform::WorldZ() const {
    const Transform* up = parent();
    return up ? up->WorldZ() + localPosition_.z : localPosition_.z;
}

Vec3 Transform::position() const {
    const Vec3 local = localPosition();
    const Transform* up = parent();
    if (!up) {
        return local;
    }
    return {up->TransformPoint(local.xy()), up->WorldZ() + local.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* up = parent();
    if (!up) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition({up->InverseTransformPoint(world.xy()), world.z - up->position().z});
}

float Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() + localRotation_ : localRotation_;
}

// Under a parent turned by 30 degrees, asking for 90 stores 60, and rotation() adds the 30 back.
void Transform::SetRotation(float degrees) {
    const Transform* up = parent();
    localRotation_ = up ? degrees - up->rotation() : degrees;
}

Vec2 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Scale(up->lossyScale(), localScale_) : localScale_;
}

}  // namespace platform
