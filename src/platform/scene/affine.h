#pragma once

#include "platform/scene/vector.h"

namespace platform {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation, then rotation by `degrees` counter-clockwise, then scale, as a transform's
    // local map applies them to a point (scale first).
    static Affine FromTranslationRotationScale(Vec2 translation, float degrees, Vec2 scale);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyToDirection(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const;

    // (this ∘ other): `other` first.
    friend Affine operator*(const Affine& m, const Affine& n);
};

}  // namespace platform
