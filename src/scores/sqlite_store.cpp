/*
 * Builds a ScoreStore over a set of SQLite connections to one path, at least one.
 */
#include "scores/sqlite_store.h"

#include <algorithm>
#include <string>
#include <vector>

#include "scores/sqlite_database.h"

namespace scores {

std::unique_ptr<ScoreStore> OpenSqliteScoreStore(std::string_view path, int connections) {
    // Each ":memory:" connection has a database of its own, so several would not share their rows.
    const int count = path == ":memory:" ? 1 : std::max(1, connections);
    std::vector<std::unique_ptr<SqlDatabase>> databases;
    for (int i = 0; i < count; ++i) {
        databases.push_back(std::make_unique<SqliteDatabase>(std::string(path)));
    }
    return std::make_unique<ScoreStore>(std::move(databases));
}

}  // namespace scores
