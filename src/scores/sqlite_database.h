#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "scores/sql_database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace scores {

// The scores in one SQLite file, in WAL mode so that readers do not wait for a writer.
// ":memory:" keeps them in memory.
class SqliteDatabase final : public SqlDatabase {
  public:
    // Throws SqlError when the file cannot be opened as a database.
    explicit SqliteDatabase(const std::filesystem::path& path);
    ~SqliteDatabase() override;

    void Execute(std::string_view sql) override;
    std::vector<SqlRow> Query(std::string_view sql,
                              const std::vector<SqlValue>& parameters) override;
    bool OneWriterAtATime() const override { return true; }

  private:
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    sqlite3_stmt& Prepared(std::string_view sql);
    [[noreturn]] void Fail(std::string_view what) const;

    std::string path_;
    sqlite3* database_ = nullptr;
    std::map<std::string, Statement, std::less<>> statements_;
};

}  // namespace scores
