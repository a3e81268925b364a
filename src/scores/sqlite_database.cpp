#include "scores/sqlite_database.h"

#include <sqlite3.h>

namespace scores {
namespace {

// A writer of another process holds the file this long at most in a busy moment.
constexpr int kBusyTimeoutMs = 5000;

// Resets a statement when a query is done with it, so that no read stays open between queries.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt& statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(&statement_);
        sqlite3_clear_bindings(&statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt& statement_;
};

}  // namespace

void SqliteDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) : path_(path.string()) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &database_, flags, nullptr) != SQLITE_OK) {
        const std::string reason = database_ ? sqlite3_errmsg(database_) : "out of memory";
        sqlite3_close_v2(database_);
        throw SqlError("cannot open the scores database " + path.string() + ": " + reason);
    }
    sqlite3_busy_timeout(database_, kBusyTimeoutMs);
    try {
        // A server that stops in the middle of a write loses at most that write; NORMAL keeps
        // WAL safe across a crash of the process and saves a flush on every report.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        Execute("PRAGMA foreign_keys = ON");
    } catch (const SqlError&) {
        // A constructor that throws runs no destructor: the file is let go of here.
        statements_.clear();
        sqlite3_close_v2(database_);
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    statements_.clear();
    sqlite3_close_v2(database_);
}

void SqliteDatabase::Execute(std::string_view sql) {
    Query(sql, {});
}

std::vector<SqlRow> SqliteDatabase::Query(std::string_view sql,
                                          const std::vector<SqlValue>& parameters) {
    sqlite3_stmt& statement = Prepared(sql);
    StatementUse use(statement);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        const int index = sqlite3_bind_parameter_index(&statement, name.c_str());
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) {
            result = sqlite3_bind_int64(&statement, index, *number);
        } else {
            const std::string& text = std::get<std::string>(parameters[i]);
            result = sqlite3_bind_text64(&statement, index, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (result != SQLITE_OK) {
            Fail("cannot bind " + name + " of \"" + std::string(sql) + "\"");
        }
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int step = sqlite3_step(&statement);
        if (step == SQLITE_DONE) {
            return rows;
        }
        if (step != SQLITE_ROW) {
            Fail("\"" + std::string(sql) + "\" failed");
        }
        SqlRow& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(&statement); ++column) {
            if (sqlite3_column_type(&statement, column) == SQLITE_INTEGER) {
                row.emplace_back(
                    static_cast<std::int64_t>(sqlite3_column_int64(&statement, column)));
            } else {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(&statement, column));
                row.emplace_back(std::string(text ? text : ""));
            }
        }
    }
}

sqlite3_stmt& SqliteDatabase::Prepared(std::string_view sql) {
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        return *found->second;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(database_, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        Fail("cannot prepare \"" + std::string(sql) + "\"");
    }
    return *statements_.emplace(std::string(sql), Statement(raw)).first->second;
}

void SqliteDatabase::Fail(std::string_view what) const {
    throw SqlError("scores database " + path_ + ": " + std::string(what) + ": " +
                   sqlite3_errmsg(database_));
}

}  // namespace scores
