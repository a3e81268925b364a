#pragma once

#include <optional>
#include <string_view>

namespace platform {

// How a keyframe's value moves towards the next one.
enum class Easing { Linear, Step, QuadIn, QuadOut, QuadInOut, SineInOut, BackOut };

// The share of the way from one keyframe to the next at `progress` (0 to 1) of the time between
// them; BackOut overshoots past 1 before it settles.
float Ease(Easing easing, float progress);

// "linear", "step", "quadIn", "quadOut", "quadInOut", "sineInOut", "backOut"; none for any other.
std::optional<Easing> EasingNamed(std::string_view name);

}  // namespace platform
