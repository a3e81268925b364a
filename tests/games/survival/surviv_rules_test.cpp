/*
 * Checks the survival game's formulas for speed, score and overhang directly, with no scene to set
 * up.
 */
#include "games/survival/surviv_rules.h"

#include <gtest/gtest.h>

namespace trio {
namespace {

TEST(SurvivRules, TheFirstFiveLevelsStartSlowerAndTheSixthAtTheConfiguredSpeed) {
    // The factor grows by 0.066 a level up to 1: level 3 has 0.67 + 2 × 0.066 = 0.802, or 360.9 of
    // 450.
    const float factors[] = {0.67f, 0.736f, 0.802f, 0.868f, 0.934f, 1.0f, 1.0f, 1.0f};
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        EXPECT_NEAR(SurvivRules::StartSpeed(level, 450), factors[level - 1] * 450, 1e-3);
    }
}

TEST(SurvivRules, ARowScoresFiftyOnTheFirstLevelAndFiveMoreEachLevel) {
    for (int level = 1; level <= 200; ++level) {
        SCOPED_TRACE(level);
        // Level 1 gives 50 points and level 200 gives 1045.
        EXPECT_EQ(SurvivRules::RowPoints(level), 45 + 5 * level);
    }
}

TEST(SurvivRules, AnOverhangIsCountedInWholeCellsWithHalvesToTheEvenNeighbour) {
    const struct {
        float cells;
        int cut;
    } cases[] = {{0, 0},    {0.49f, 0}, {0.5f, 0}, {0.51f, 1}, {1, 1},
                 {1.5f, 2}, {2.5f, 2},  {3.5f, 4}, {4.4f, 4}};
    for (const auto& step : cases) {
        SCOPED_TRACE(step.cells);
        // Either side of the row below.
        EXPECT_EQ(SurvivRules::OverhangCells(step.cells * 128, 128), step.cut);
        // The sign tells the side and does not change the count: 192 and -192 pixels are both 1.5
        // cells and cut 2.
        EXPECT_EQ(SurvivRules::OverhangCells(-step.cells * 128, 128), step.cut);
    }
}

}  // namespace
}  // namespace trio
