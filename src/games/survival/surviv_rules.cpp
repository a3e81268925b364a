#include "games/survival/surviv_rules.h"

#include <cmath>

namespace trio {

float SurvivRules::StartSpeed(std::int32_t level, std::int32_t rowSpeed) {
    const auto speed = static_cast<float>(rowSpeed);
    if (level > 5) {
        return speed;
    }
    return (static_cast<float>(level - 1) * 0.33f / 5.0f + 0.67f) * speed;
}

std::int32_t SurvivRules::RowPoints(std::int32_t level) {
    // A tenth of 50 more each level, in whole points: in floats some levels would lose one.
    return 45 + 5 * level;
}

std::int32_t SurvivRules::OverhangCells(float shift, float cellSize) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return static_cast<std::int32_t>(std::nearbyint(std::fabs(shift) / cellSize));
}

}  // namespace trio
