#pragma once

#include <cstdint>

namespace trio {

// The numbers of the survival rules that need no scene.
class SurvivRules {
  public:
    SurvivRules() = delete;

    // Slots of the playfield, 1 at the bottom.
    static constexpr std::int32_t Slots = 11;
    // Thorns stand in slots 2 to 11 only.
    static constexpr std::int32_t FirstThornSlot = 2;
    // Clean wins in a row that earn an emoji more and a shorter countdown.
    static constexpr std::int32_t WinSeries = 3;
    // Seconds the countdown loses with that reward.
    static constexpr std::int32_t SecondsStep = 5;

    // Pixels a second of a level's first row, in single precision: levels 1 to 5 start at 67 % of
    // `rowSpeed` and gain 6.6 points a level, from level 6 on it is `rowSpeed` itself.
    static float StartSpeed(std::int32_t level, std::int32_t rowSpeed);
    // What each row of `level` scores: 50 on level 1 and 5 more each level.
    static std::int32_t RowPoints(std::int32_t level);
    // Whole cells of `cellSize` by which a row overhangs the one below it, `shift` being the
    // distance of their left edges; a half cell goes to the even neighbour, so half a cell cuts
    // nothing while one and a half and two and a half both cut two.
    static std::int32_t OverhangCells(float shift, float cellSize);
};

}  // namespace trio
