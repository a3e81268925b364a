#pragma once

#include <memory>
#include <string_view>

#include "scores/score_store.h"

namespace scores {

// The store in the SQLite file at `path`, or in memory for ":memory:" (with one connection).
// `connections` is how many calls may run at once. Throws SqlError when it cannot be opened.
std::unique_ptr<ScoreStore> OpenSqliteScoreStore(std::string_view path, int connections = 4);

}  // namespace scores
