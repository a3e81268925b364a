#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Where the player's progress is kept: DIR/progress.db for --data-dir DIR, else
// $XDG_DATA_HOME/emoji-trio/progress.db, else $HOME/.local/share/emoji-trio/progress.db. The
// folder is created when missing. With neither variable set it is KeyValueStore::kInMemory, so
// that the game still starts.
std::filesystem::path ProgressStorePath(const std::optional<std::filesystem::path>& dataDir);

}  // namespace platform
