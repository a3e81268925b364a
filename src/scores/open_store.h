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
// It lives in the scores server's library of its own (emoji_scores_postgres), with libpq: the
// game keeps its leaderboards in SQLite alone (sqlite_store.h).
std::unique_ptr<ScoreStore> OpenScoreStore(std::string_view location, int connections = 4);

}  // namespace scores
