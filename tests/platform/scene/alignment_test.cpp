/*
 * Checks that the nine alignment names parse to their values, that each value gives its point in a
 * rectangle, and that near misses parse to nothing.
 */
#include "platform/scene/alignment.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Alignment, NamesParseToTheirPoints) {
    struct Case {
        const char* name;
        Alignment alignment;
        Vec2 point;
    };
    // Points are fractions of the rectangle's size with y growing upward, so Upper is y 1 and
    // Lower is y 0.
    const Case cases[] = {
        {"UpperLeft", Alignment::UpperLeft, {0, 1}},
        {"UpperCenter", Alignment::UpperCenter, {0.5f, 1}},
        {"UpperRight", Alignment::UpperRight, {1, 1}},
        {"MiddleLeft", Alignment::MiddleLeft, {0, 0.5f}},
        {"MiddleCenter", Alignment::MiddleCenter, {0.5f, 0.5f}},
        {"MiddleRight", Alignment::MiddleRight, {1, 0.5f}},
        {"LowerLeft", Alignment::LowerLeft, {0, 0}},
        {"LowerCenter", Alignment::LowerCenter, {0.5f, 0}},
        {"LowerRight", Alignment::LowerRight, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseAlignment(c.name), c.alignment);
        EXPECT_EQ(AlignmentPoint(c.alignment), c.point);
    }
}

TEST(Alignment, UnknownNamesDoNotParse) {
    // Matching is exact: nothing is trimmed, and neither case nor spelling is forgiven.
    for (const char* name : {"", "Center", "upperLeft", "UpperLeft ", "TopLeft", "MiddleCentre"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseAlignment(name), std::nullopt);
    }
}

}  // namespace
}  // namespace platform
