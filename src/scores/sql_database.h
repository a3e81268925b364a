#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace scores {

// A parameter or a column of a statement: the scores keep only integers and texts.
using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

// The database refused or lost a statement; the message says which and why.
class SqlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One connection to a database that speaks the SQL both engines share: parameters written $1,
// $2, … and every statement prepared once and kept for the connection's life, so that no value
// ever becomes part of a statement's text. One thread at a time.
class SqlDatabase {
  public:
    virtual ~SqlDatabase() = default;

    // Runs a statement without parameters or rows, such as a table's creation.
    virtual void Execute(std::string_view sql) = 0;
    // Runs a prepared statement with `parameters` and returns its rows.
    virtual std::vector<SqlRow> Query(std::string_view sql,
                                      const std::vector<SqlValue>& parameters) = 0;
    // Whether the engine lets one writing transaction through at a time (SQLite), so that its
    // writers are best queued by the caller.
    virtual bool OneWriterAtATime() const { return false; }
};

inline std::int64_t Integer(const SqlValue& value) {
    return std::get<std::int64_t>(value);
}

inline const std::string& Text(const SqlValue& value) {
    return std::get<std::string>(value);
}

}  // namespace scores
