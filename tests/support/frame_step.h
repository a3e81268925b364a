#pragma once

namespace testing_support {

// What the scene tests advance the game by: one frame at 60 a second, the game's fixed step.
inline constexpr float kStep = 1.0f / 60.0f;

}  // namespace testing_support
