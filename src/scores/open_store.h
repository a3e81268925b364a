#pragma once

#include <memory>
#include <string_view>

#include "scores/score_store.h"

namespace scores {

// Whether `location` names a PostgreSQL database (postgresql://…) rather than a SQLite file.
bool IsPostgresLocation(std::string_view location);

// The store at `location`: a PostgreSQL database by its postgresql:// address, a SQLite file
// by its path, or ":memory:". `connections` is how many
// calls may run at once (a store in memory has one). Throws SqlError when it cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(std::string_view location, int connections = 4);

}  // namespace scores
