#pragma once

namespace platform {
class Scene;
}

namespace trio {

// Shares the game from the settings and pause menus: the share text in the player's language and
// the game's market page go on the clipboard (the desktop's share sheet), and a notice says so.
void ShareGame(platform::Scene& scene);

}  // namespace trio
