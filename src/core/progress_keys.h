#pragma once

#include <string>
#include <string_view>

#include "core/progress_store.h"
#include "platform/store/key_value_store.h"

namespace trio::progress {

// The keys of a game's values carry its name: "spara_level", "saveLevelWithKeys_spara".
inline std::string Suffixed(std::string_view game, std::string_view suffix) {
    return std::string(game) + std::string(suffix);
}
inline std::string Prefixed(std::string_view prefix, std::string_view game) {
    return std::string(prefix) + std::string(game);
}

inline platform::KeyValueStore& Store() {
    return ProgressStore::Get();
}

}  // namespace trio::progress
