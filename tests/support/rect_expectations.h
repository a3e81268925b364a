/*
 * Compares positions and rectangles in layout tests, field by field within a small tolerance, so
 * that a failure names the field that is off. WorldRect turns an object's corners into the
 * rectangle to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/rect_transform.h"

namespace testing_support {

// An absolute tolerance, the same for large and small coordinates.
constexpr float kRectTolerance = 1e-3f;

// The rectangle on the screen, for an unrotated object.
inline platform::Rect WorldRect(const platform::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    // Corners 0 and 2 are diagonally opposite.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

inline void ExpectNear(platform::Vec2 actual, platform::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kRectTolerance);
    EXPECT_NEAR(actual.y, expected.y, kRectTolerance);
}

inline void ExpectNear(platform::Rect actual, platform::Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, kRectTolerance);
    EXPECT_NEAR(actual.y, expected.y, kRectTolerance);
    EXPECT_NEAR(actual.width, expected.width, kRectTolerance);
    EXPECT_NEAR(actual.height, expected.height, kRectTolerance);
}

}  // namespace testing_support
