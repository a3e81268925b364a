#pragma once

#include <map>
#include <string>

#include "scores/sql_database.h"

struct pg_conn;

namespace scores {

// The scores in PostgreSQL (or an engine that speaks its protocol), through libpq: one
// connection, its statements prepared on it once. A connection that breaks is opened again at
// the next statement, which then prepares its statements anew.
class PostgresDatabase final : public SqlDatabase {
  public:
    // `location` is a postgresql:// address as libpq reads it. Throws SqlError when the database
    // cannot be reached; the message never holds the address, which may carry a password.
    explicit PostgresDatabase(const std::string& location);
    ~PostgresDatabase() override;

    void Execute(std::string_view sql) override;
    std::vector<SqlRow> Query(std::string_view sql,
                              const std::vector<SqlValue>& parameters) override;

  private:
    // The name the statement is prepared under on this connection.
    const std::string& Prepared(std::string_view sql);
    void Reconnect();
    [[noreturn]] void Fail(std::string_view what) const;

    std::string location_;
    pg_conn* connection_ = nullptr;
    std::map<std::string, std::string, std::less<>> statements_;
};

}  // namespace scores
