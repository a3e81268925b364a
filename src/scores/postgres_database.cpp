/*
 * Runs SQL over one libpq connection and turns failures into SqlError. Execute sends plain
 * statements, while Query goes through Prepared, which prepares each distinct SQL text once and
 * remembers its name. Both look at the connection's status first and call Reconnect when it is
 * broken. The map of names describes the current connection only, so the two are replaced
 * together.
 */
#include "scores/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <memory>

namespace scores {
namespace {

// The type ids of PostgreSQL's integers, whose columns are read as numbers.
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;

// Frees a result on each way out of a scope, including the exception that Fail throws.
struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// libpq ends its messages with a newline, which would otherwise end up inside the exception's
// text.
std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& location) : location_(location) {
    Reconnect();
}

PostgresDatabase::~PostgresDatabase() {
    PQfinish(connection_);
}

// Also makes the first connection, as PQfinish accepts the initial null. Prepared statements
// belong to the server's session, so their names are forgotten with the old connection; a kept
// name would refer to nothing on the new one.
void PostgresDatabase::Reconnect() {
    PQfinish(connection_);
    statements_.clear();
    connection_ = PQconnectdb(location_.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
        Fail("cannot reach the scores database");
    }
    // Notices (a table that exists already) are not the server's business to print.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

void PostgresDatabase::Execute(std::string_view sql) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        Reconnect();
    }
    const Result result(PQexec(connection_, std::string(sql).c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail("\"" + std::string(sql) + "\" failed");
    }
}

// The returned reference points into the map. Adding other statements leaves it valid, but
// Reconnect clears the map and ends it.
const std::string& PostgresDatabase::Prepared(std::string_view sql) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        Reconnect();
    }
    if (const auto found = statements_.find(sql); found != statements_.end()) {
        return found->second;
    }
    // Names run s1, s2 and so on. Entries are removed only all at once, so the size plus one is
    // not in use on this connection.
    const std::string name = "s" + std::to_string(statements_.size() + 1);
    const Result result(PQprepare(connection_, name.c_str(), std::string(sql).c_str(), 0, nullptr));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        Fail("cannot prepare \"" + std::string(sql) + "\"");
    }
    return statements_.emplace(std::string(sql), name).first->second;
}

std::vector<SqlRow> PostgresDatabase::Query(std::string_view sql,
                                            const std::vector<SqlValue>& parameters) {
    const std::string& name = Prepared(sql);
    // Parameters go as text, apart from the statement, and the server reads each by the type
    // of its place.
    std::vector<std::string> texts;
    texts.reserve(parameters.size());
    for (const SqlValue& parameter : parameters) {
        if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
            texts.push_back(std::to_string(*number));
        } else {
            texts.push_back(std::get<std::string>(parameter));
        }
    }
    // Pointers are taken only once `texts` is complete: a vector that grows moves its strings, and
    // pointers to short ones would dangle.
    std::vector<const char*> values;
    for (const std::string& text : texts) {
        values.push_back(text.c_str());
    }
    const Result result(PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    // A statement that returns rows, even zero of them, ends with TUPLES_OK, and one without a
    // result set with COMMAND_OK.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail("\"" + std::string(sql) + "\" failed");
    }
    std::vector<SqlRow> rows(PQntuples(result.get()));
    const int columns = PQnfields(result.get());
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < columns; ++column) {
            const char* text = PQgetvalue(result.get(), row, column);
            const Oid type = PQftype(result.get(), column);
            // Values arrive as text, and the column's type decides which kind of SqlValue the
            // caller gets. PostgreSQL sums BIGINT columns as NUMERIC, which would come out as a
            // string here; a query that wants a number has to cast its sum to BIGINT.
            if (type == kInt8 || type == kInt4 || type == kInt2) {
                std::int64_t number = 0;
                std::from_chars(text, text + std::char_traits<char>::length(text), number);
                rows[row].emplace_back(number);
            } else {
                rows[row].emplace_back(std::string(text));
            }
        }
    }
    return rows;
}

void PostgresDatabase::Fail(std::string_view what) const {
    throw SqlError("PostgreSQL: " + std::string(what) + ": " +
                   Trimmed(PQerrorMessage(connection_)));
}

}  // namespace scores
