/*
 * Turns elapsed time between two keyframes into progress of the value, one formula per easing, and
 * finds an easing by its spelling in data files.
 */
#include "platform/animation/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

float Ease(Easing easing, float progress) {
    const float t = progress;
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::Step:
            return t < 1 ? 0.0f : 1.0f;
        case Easing::QuadIn:
            return t * t;
        case Easing::QuadOut:
            return t * (2 - t);
        case Easing::QuadInOut:
            // Two parabolas meet at t = 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Easing::SineInOut:
            return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
        case Easing::BackOut: {
            constexpr float kOvershoot = 1.70158f;
            // u runs from -1 to 0, so the curve starts at 0 and ends at 1. In between it passes 1:
            // t = 0.5 gives u = -0.5 and about 1.088.
            const float u = t - 1;
            return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
        }
    }
    return t;
}

// The match is exact, case included.
std::optional<Easing> EasingNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Easing>, 7> kNames{{
        {"linear", Easing::Linear},
        {"step", Easing::Step},
        {"quadIn", Easing::QuadIn},
        {"quadOut", Easing::QuadOut},
        {"quadInOut", Easing::QuadInOut},
        {"sineInOut", Easing::SineInOut},
        {"backOut", Easing::BackOut},
    }};
    for (const auto& [known, easing] : kNames) {
        if (known == name) {
            return easing;
        }
    }
    return std::nullopt;
}

}  // namespace platform
