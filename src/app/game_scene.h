#pragma once

namespace platform {
class Scene;
}

namespace app {

// The log line written when every screen is built and laid out.
inline constexpr const char* kLoadingDoneLine = "Loading done";

// The sorting layers of the game, drawn in this order, with a layer for each registered game.
void ConfigureSortingLayers();

// The game's one scene: the camera, the background, the splash with its logo and caption, the
// canvas that will hold every screen, the screen generator (inactive until the splash starts
// it), the countdown bar at "/Timer", and the places of the sound, advert and leaderboard
// services.
void BuildGameScene(platform::Scene& scene);

}  // namespace app
