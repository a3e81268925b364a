#pragma once

#include <memory>
#include <string_view>

#include "scores/score_store.h"

namespace scores {

// The store at `location`: a SQLite file by its path, or ":memory:". `connections` is how many
// calls may run at once (a store in memory has one). Throws SqlError when it cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(std::string_view location, int connections = 4);

}  // namespace scores
