/*
 * Builds, inverts and composes 2D affine maps stored as two column vectors, (a, b) and (c, d),
 * plus a translation.
 */
#include "platform/scene/affine.h"

#include <numbers>

namespace platform {

// Each scale factor multiplies one rotated axis: 90 degrees with scale (2, 1) sends (1, 0) to
// about (0, 2) before the translation.
Affine Affine::FromTranslationRotationScale(Vec2 translation, float degrees, Vec2 scale) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scale.x, sine * scale.x, -sine * scale.y,
            cosine * scale.y, translation.x,  translation.y};
}

Affine Affine::Inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0) {
        // A zero scale collapses the plane; mapping back to the origin keeps callers finite.
        return {0, 0, 0, 0, 0, 0};
    }
    const float inv = 1.0f / determinant;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The translation is the negated offset passed through the inverted linear part, so (tx, ty)
    // maps back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

}  // namespace platform
