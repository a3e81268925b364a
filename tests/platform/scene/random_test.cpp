/*
 * Checks the bounds and the repeatability of the static random source, seeding it first so that
 * each run sees the same draws.
 */
#include "platform/scene/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndReachEveryOtherValue) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int draw = Random::Range(2, 12);
        ASSERT_GE(draw, 2);
        ASSERT_LT(draw, 12);
        seen.insert(draw);
    }
    // The values 2 to 11 make ten, and 2000 draws are ample to meet each of them.
    EXPECT_EQ(seen.size(), 10u);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    Random::Seed(11);
    for (int i = 0; i < 2000; ++i) {
        const float draw = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(draw, -1.5f);
        ASSERT_LE(draw, 2.5f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, TheSameSeedRepeatsTheDraws) {
    auto draws = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            // Adding a whole draw to a fraction puts both kinds under the seed's control to the
            // test.
            values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        }
        return values;
    };
    Random::Seed(42);
    const auto first = draws();
    Random::Seed(42);
    EXPECT_EQ(draws(), first);
}

}  // namespace
}  // namespace platform
