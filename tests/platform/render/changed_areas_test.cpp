/*
 * Checks how JoinedAreas merges rectangles into their bounding boxes: those within a gap of 5
 * join, and then more join until no more than the allowed number are left.
 */
#include "platform/render/changed_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

TEST(ChangedAreasTest, NearAreasJoinAndFarOnesStayApartUpToTheMostAllowed) {
    struct Case {
        const char* name;
        std::vector<Rect> areas;
        int most;
        std::vector<Rect> joined;
    };
    // The least added area decides: joining the areas at x = 0 and 30 gives 40 × 10 = 400, just
    // 200 more than the two hold, while taking in the one at 300 would add tens of thousands.
    const Case cases[] = {
        {"none", {}, 4, {}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 4, {{0, 0, 15, 15}}},
        {"within the gap", {{0, 0, 10, 10}, {14, 0, 10, 10}}, 4, {{0, 0, 24, 10}}},
        {"far apart", {{0, 0, 10, 10}, {100, 0, 10, 10}}, 4, {{0, 0, 10, 10}, {100, 0, 10, 10}}},
        {"joined until few enough",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {50, 0, 10, 10}, {50, 95, 10, 10}},
         2,
         {{0, 0, 110, 10}, {50, 95, 10, 10}}},
        {"the least added first",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {300, 300, 10, 10}},
         2,
         {{0, 0, 40, 10}, {300, 300, 10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> joined = JoinedAreas(c.areas, c.most, 5);
        const auto byPlace = [](const Rect& a, const Rect& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        };
        // Sorted by x, then y, so the cases do not depend on the order of the result.
        std::ranges::sort(joined, byPlace);
        EXPECT_EQ(joined, c.joined);
    }
}

}  // namespace
}  // namespace platform
