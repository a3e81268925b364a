#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Scene;
}

namespace trio {

// Stops the game at start-up on the plain error screen, in the player's language where the
// string table has it: the title, the hint of the string `hintKey` of "errorScreen" (or
// `hint`), and the problems, each also logged as an error after "The game cannot start: ".
void ShowStartFailure(platform::Scene& scene, std::string_view hintKey, std::string_view hint,
                      const std::vector<std::string>& problems);

}  // namespace trio
