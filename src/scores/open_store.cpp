/*
 * Chooses the storage engine from the prefix of the location and returns a store ready for use.
 * SQLite gets the connection count passed on; for PostgreSQL the connections are opened here, one
 * by one.
 */
#include "scores/open_store.h"

#include "scores/postgres_database.h"
#include "scores/sqlite_store.h"

namespace scores {

bool IsPostgresLocation(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::unique_ptr<ScoreStore> OpenScoreStore(std::string_view location, int connections) {
    if (!IsPostgresLocation(location)) {
        return OpenSqliteScoreStore(location, connections);
    }
    std::vector<std::unique_ptr<SqlDatabase>> databases;
    // ScoreStore throws on an empty list, so a count of zero or less still opens one connection.
    for (int i = 0; i < std::max(1, connections); ++i) {
        databases.push_back(std::make_unique<PostgresDatabase>(std::string(location)));
    }
    return std::make_unique<ScoreStore>(std::move(databases));
}

}  // namespace scores
