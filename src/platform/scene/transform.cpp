/*
 * Computes world values by recursing through the parents on each call, with nothing cached; the
 * setters solve the same relations for the local value.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

Transform* Transform::parent() const {
    GameObject* parentObject = owner_.parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

Affine Transform::LocalToWorld() const {
    // Read through the virtual localPosition(), so that an override counts here too.
    const Affine local =
        Affine::FromTranslationRotationScale(localPosition().xy(), localRotation_, localScale_);
    const Transform* up = parent();
    return up ? up->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Vec3 local = localPosition();
    const Transform* up = parent();
    if (!up) {
        return local;
    }
    // z is a plain sum along the chain; only x and y go through the parents' rotation and scale.
    return {up->TransformPoint(local.xy()), up->position().z + local.z};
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

void Transform::SetRotation(float degrees) {
    const Transform* up = parent();
    // World rotation is a sum, so under a parent at 30 degrees a world rotation of 90 is stored as
    // 60.
    localRotation_ = up ? degrees - up->rotation() : degrees;
}

Vec2 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Scale(up->lossyScale(), localScale_) : localScale_;
}

}  // namespace platform
