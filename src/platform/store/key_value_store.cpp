#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/scene/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Time for a game that is closing to let go of the file before this one gives up on it.
constexpr int kBusyTimeoutMs = 1000;

// The files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement when a call is done with it, so that no read stays open between calls.
class StatementUse {
  public:
    StatementUse(const Statement& statement, std::string_view key) : statement_(statement.get()) {
        // A null pointer would bind SQL NULL, and an empty key is still a key.
        sqlite3_bind_text64(statement_, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    }
    explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// Whether a result column holds a stored integer that fits an int. The type is asked before
// any read, since reading may convert the value.
bool IsInt(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return false;
    }
    const std::int64_t value = sqlite3_column_int64(statement, column);
    return value >= INT_MIN && value <= INT_MAX;
}

std::string ErrorText(sqlite3* database) {
    return sqlite3_errmsg(database);
}

// Runs a statement without parameters and reads the first column of its first row; false when
// SQLite fails.
bool QueryText(sqlite3* database, const char* sql, std::string& result) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    Statement statement(raw);
    const int step = sqlite3_step(raw);
    if (step == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(raw, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        return true;
    }
    result.clear();
    return step == SQLITE_DONE;
}

// Why the checked file is not a store of the game, none when it is one: a store holds the table
// (key TEXT PRIMARY KEY, value INTEGER). A file without that table is another program's, even
// when SQLite reads it well, and one whose table has other columns is damaged or foreign.
std::optional<std::string> WhyNotOurs(sqlite3* database) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, "SELECT name, type, pk FROM pragma_table_info('entries')", -1,
                           &raw, nullptr) != SQLITE_OK) {
        return ErrorText(database);
    }
    Statement statement(raw);
    std::vector<std::string> columns;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        columns.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))) +
                          " " + reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)) + " " +
                          std::to_string(sqlite3_column_int(raw, 2)));
    }
    if (columns.empty()) {
        return "it holds no table \"entries\": not a store of the game";
    }
    if (columns != std::vector<std::string>{"key TEXT 1", "value INTEGER 0"}) {
        return "table \"entries\" has the wrong columns";
    }
    return std::nullopt;
}

// A missing or empty file holds nothing to keep and becomes a fresh store.
bool HoldsSomething(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) && fs::file_size(path, error) > 0;
}

// The first of the store and its companions that is there but no regular file (a folder, a
// device, a pipe that would block the game on opening it); none when all are files or missing.
std::optional<fs::path> NotARegularFile(const fs::path& path) {
    for (const std::string& name : {path.string(), path.string() + "-wal", path.string() + "-shm",
                                    path.string() + "-journal"}) {
        std::error_code error;
        const auto status = fs::symlink_status(name, error);
        if (fs::exists(status) && !fs::is_regular_file(fs::status(name, error))) {
            return name;
        }
    }
    return std::nullopt;
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

bool CanWriteFolder(const fs::path& path) {
    return faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK, AT_EACCESS) == 0;
}

// A private folder holding a copy of a store and its log, removed with it.
class ScratchCopy {
  public:
    // Null with the reason in `failure` when the copy cannot be made.
    static std::unique_ptr<ScratchCopy> Of(const fs::path& path, std::string& failure) {
        std::string pattern = (fs::temp_directory_path() / "emoji-trio-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            failure = "no private folder to read it in";
            return nullptr;
        }
        auto copy = std::unique_ptr<ScratchCopy>(new ScratchCopy(pattern));
        std::error_code error;
        fs::copy_file(path, copy->file(), error);
        if (!error) {
            fs::copy_file(path.string() + "-wal", copy->file().string() + "-wal", error);
        }
        if (error) {
            failure = "cannot copy it to read it: " + error.message();
            return nullptr;
        }
        return copy;
    }
    ~ScratchCopy() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    fs::path file() const { return folder_ / "progress.db"; }

  private:
    explicit ScratchCopy(fs::path folder) : folder_(std::move(folder)) {}

    fs::path folder_;
};

// The SQLite URI of a file with one query parameter.
std::string UriOf(const fs::path& path, std::string_view parameter) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789abcdef";
            uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(parameter);
}

// Why a store cannot be written, in the player's terms where the file system tells.
std::string WhyNotWritable(const fs::path& path, const std::string& sqliteMessage) {
    std::error_code error;
    if (fs::exists(path, error) && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return "the file is read-only";
    }
    if (fs::is_directory(FolderOf(path), error) && !CanWriteFolder(path)) {
        return "the folder " + FolderOf(path).string() + " is read-only";
    }
    return sqliteMessage;
}

// "progress.db" becomes "progress.db.broken-20261222-185443", with "-2", "-3"... added when a
// file of that name is already there, so that no earlier broken file is ever overwritten.
fs::path BrokenPath(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".broken-" + stamp;
    fs::path candidate = base;
    std::error_code error;
    for (int n = 2; fs::exists(candidate, error); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Renames the file and whichever companions it has; the main file goes first, so that a
// failure leaves the original untouched.
bool MoveAside(const fs::path& path, const fs::path& target, std::string& failure) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        failure = "not a regular file";
        return false;
    }
    fs::rename(path, target, error);
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = path.string() + suffix;
        if (!error && fs::exists(companion, error)) {
            fs::rename(companion, target.string() + suffix, error);
        }
    }
    failure = error.message();
    return !error;
}

}  // namespace

struct KeyValueStore::OpenError {
    std::string message;
    // Another process holds the file: it is not broken and must not be moved aside.
    bool busy = false;
};

struct KeyValueStore::Connection {
    // The copy a store is read from, when it is; removed after the database is closed.
    std::unique_ptr<ScratchCopy> scratch;
    // Declared before the statements so that it is closed after they are finalized.
    Database database;
    Statement get;
    Statement set;
    Statement has;
    Statement remove;
    Statement entries;

    // Opens a file that holds something for reading only and checks that it is a store of the
    // game; null with the reason in `error` otherwise. The file is left as it was.
    static std::unique_ptr<Connection> Read(const fs::path& path, OpenError& error);
    // Opens a store to read and write, creating it when missing; only for a file that is missing,
    // empty or read through Read. Null with the reason in `error` when SQLite refuses.
    static std::unique_ptr<Connection> Open(const std::string& name, OpenError& error);
    // A store in memory that starts with the entries of `stored`.
    static std::unique_ptr<Connection> CopyOf(const Connection& stored, OpenError& error);

  private:
    // The reason of the last failure of the database.
    OpenError Refused() const {
        const int code = sqlite3_errcode(database.get());
        return {ErrorText(database.get()), code == SQLITE_BUSY || code == SQLITE_LOCKED};
    }
    bool Run(const char* sql, OpenError& error) {
        if (sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
            return true;
        }
        error = Refused();
        return false;
    }
    bool Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int result =
            sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return result == SQLITE_OK;
    }
    // Prepares the statements of an open store.
    bool SetUp(OpenError& error);
};

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Connection::Read(const fs::path& path,
                                                                           OpenError& error) {
    // Without a log beside it the file holds every entry and is read as it stands: without locks
    // and without creating a log that would then have to be cleared away again. A log means
    // that a game has the file open, or had it when it stopped; it is read through SQLite's locks.
    std::error_code ignored;
    const bool logged = fs::exists(path.string() + "-wal", ignored);
    auto connection = std::make_unique<Connection>();
    fs::path read = path;
    // SQLite reads a log through an index file beside it, which a read-only folder cannot take:
    // the store and its log are then read from a private copy, as the last game left them.
    if (logged && !CanWriteFolder(path)) {
        std::string failure;
        connection->scratch = ScratchCopy::Of(path, failure);
        if (!connection->scratch) {
            error = {failure, false};
            return nullptr;
        }
        read = connection->scratch->file();
    }
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(UriOf(read, logged ? "mode=ro" : "immutable=1").c_str(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    connection->database.reset(raw);
    if (opened != SQLITE_OK) {
        error = {raw ? ErrorText(raw) : sqlite3_errstr(opened), false};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    std::string check;
    if (!QueryText(raw, "PRAGMA quick_check(1)", check)) {
        error = connection->Refused();
        return nullptr;
    }
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        error = {"integrity check failed: " + check, false};
        return nullptr;
    }
    // SQLite reads a file cut inside its last page as if the page were whole, and a value
    // there changes unseen; the game only ever writes whole pages.
    std::string pageSize;
    const std::uintmax_t size = fs::file_size(read, ignored);
    if (!QueryText(raw, "PRAGMA page_size", pageSize) || pageSize.empty() ||
        size % std::stoull(pageSize) != 0) {
        error = {"its " + std::to_string(size) + " bytes are not a whole number of " + pageSize +
                     "-byte pages: the file is cut short or grown",
                 false};
        return nullptr;
    }
    if (auto why = WhyNotOurs(raw)) {
        error = {*std::move(why), false};
        return nullptr;
    }
    return connection;
}

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Connection::Open(const std::string& name,
                                                                           OpenError& error) {
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(name.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection->database.reset(raw);
    if (opened != SQLITE_OK) {
        error = {raw ? ErrorText(raw) : sqlite3_errstr(opened), false};
        return nullptr;
    }
    // SQLite opens a file it may not write for reading, without a word.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        error = {"attempt to write a readonly database", false};
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Holding the file for the whole run spares the locks between processes that each read and
    // write would take otherwise, most of their cost. A second game on the same file is told
    // that it is in use. The table comes before the log, so that a file of the game never lacks
    // it, even when the game stops in between.
    // NORMAL in WAL mode syncs only at checkpoints: a commit survives the game crashing, and
    // only a power cut can take the last few back. FULL would cost an fsync on every write.
    for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE",
                            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, "
                            "value INTEGER) WITHOUT ROWID",
                            "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (!connection->Run(sql, error)) {
            return nullptr;
        }
    }
    return connection->SetUp(error) ? std::move(connection) : nullptr;
}

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Connection::CopyOf(
    const Connection& stored, OpenError& error) {
    auto connection = Open(kInMemory, error);
    if (!connection) {
        return nullptr;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(stored.database.get(), "SELECT key, value FROM entries", -1, &raw,
                           nullptr) != SQLITE_OK) {
        error = stored.Refused();
        return nullptr;
    }
    // Values go over as they are stored, so that one the game cannot read stays unreadable.
    Statement rows(raw);
    int step;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        StatementUse set(connection->set);
        sqlite3_bind_value(set.get(), 1, sqlite3_column_value(raw, 0));
        sqlite3_bind_value(set.get(), 2, sqlite3_column_value(raw, 1));
        if (sqlite3_step(set.get()) != SQLITE_DONE) {
            error = connection->Refused();
            return nullptr;
        }
    }
    if (step != SQLITE_DONE) {
        error = stored.Refused();
        return nullptr;
    }
    return connection;
}

bool KeyValueStore::Connection::SetUp(OpenError& error) {
    const bool prepared = Prepare("SELECT value FROM entries WHERE key = ?1", get) &&
                          Prepare(
                              "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              set) &&
                          Prepare("SELECT 1 FROM entries WHERE key = ?1", has) &&
                          Prepare("DELETE FROM entries WHERE key = ?1", remove) &&
                          Prepare("SELECT key, value FROM entries ORDER BY key", entries);
    if (!prepared) {
        error = Refused();
    }
    return prepared;
}

KeyValueStore::KeyValueStore(const std::filesystem::path& path) : name_(path.string()) {
    if (path != kInMemory) {
        connection_ = OpenFile(path);
    }
    if (!connection_) {
        inMemory_ = true;
        OpenError error;
        connection_ = Connection::Open(kInMemory, error);
    }
}

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::OpenFile(
    const std::filesystem::path& path) {
    const std::string name = path.string();
    if (const auto odd = NotARegularFile(path)) {
        Log::Error("store " + name + " cannot be opened (" + odd->string() +
                   " is not a regular file); this run keeps its progress in memory only");
        return nullptr;
    }
    // A write past the size limit of files (ulimit -f) then fails as on a full disk, rather
    // than ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    OpenError error;
    if (!HoldsSomething(path)) {
        auto connection = Connection::Open(name, error);
        if (!connection) {
            Log::Error("store " + name + " cannot be created (" +
                       WhyNotWritable(path, error.message) +
                       "); this run keeps its progress in memory only");
        }
        return connection;
    }
    if (!Connection::Read(path, error)) {
        return Recover(path, error);
    }
    // The store writes its log beside the file and removes it on closing, which a read-only
    // folder forbids even where a log that a killed game left could still be written.
    if (!CanWriteFolder(path)) {
        error = {"attempt to write a readonly database", false};
    } else if (auto connection = Connection::Open(name, error)) {
        return connection;
    }
    if (error.busy) {
        return Recover(path, error);
    }
    // The player's progress is there and readable: it is played with, and nothing is lost by
    // not saving what this run changes.
    const std::string why = WhyNotWritable(path, error.message);
    auto stored = Connection::Read(path, error);
    auto copy = stored ? Connection::CopyOf(*stored, error) : nullptr;
    if (!copy) {
        Log::Error("store " + name + " cannot be written (" + why + ") nor read again (" +
                   error.message + "); this run keeps its progress in memory only");
        return nullptr;
    }
    Log::Error("progress cannot be saved: store " + name + " cannot be written (" + why +
               "); this run plays with the progress stored there, and what changes lasts until "
               "the game closes");
    inMemory_ = true;
    return copy;
}

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Recover(const std::filesystem::path& path,
                                                                  const OpenError& error) {
    const std::string name = path.string();
    if (error.busy) {
        Log::Error("store " + name + " is in use (" + error.message +
                   "); this run keeps its progress in memory only");
        return nullptr;
    }
    const fs::path target = BrokenPath(path);
    std::string failure;
    if (!MoveAside(path, target, failure)) {
        Log::Error("store " + name + " cannot be opened (" + error.message +
                   ") nor moved aside to " + target.string() + " (" + failure +
                   "); this run keeps its progress in memory only");
        return nullptr;
    }
    Log::Error("store " + name + " cannot be opened (" + error.message + "); moved it to " +
               target.string() + " and started a fresh store");
    OpenError freshError;
    auto connection = Connection::Open(name, freshError);
    if (!connection) {
        Log::Error("fresh store " + name + " cannot be opened either (" + freshError.message +
                   "); this run keeps its progress in memory only");
    }
    return connection;
}

KeyValueStore::~KeyValueStore() {
    // A last try for what a full disk refused, should room have been made since.
    if (connection_) {
        openActions_ = 0;
        SaveUnlessInAction();
    }
}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

KeyValueStore::Action::Action(KeyValueStore& store) : store_(store) {
    ++store_.openActions_;
}

KeyValueStore::Action::~Action() {
    --store_.openActions_;
    store_.SaveUnlessInAction();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    if (const auto change = unsaved_.find(key); change != unsaved_.end()) {
        return change->second.value_or(defaultValue);
    }
    StatementUse get(connection_->get, key);
    const int step = sqlite3_step(get.get());
    if (step == SQLITE_DONE) {
        return defaultValue;
    }
    if (step != SQLITE_ROW) {
        Log::Error("store: cannot read " + Quoted(key) + " (" +
                   ErrorText(connection_->database.get()) + ")");
        return defaultValue;
    }
    if (!IsInt(get.get(), 0)) {
        ReportNoInt(key, "reading it as " + std::to_string(defaultValue));
        return defaultValue;
    }
    return sqlite3_column_int(get.get(), 0);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    unsaved_.insert_or_assign(std::string(key), value);
    ++changes_;
    SaveUnlessInAction();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (const auto change = unsaved_.find(key); change != unsaved_.end()) {
        return change->second.has_value();
    }
    StatementUse has(connection_->has, key);
    const int step = sqlite3_step(has.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        Log::Error("store: cannot look up " + Quoted(key) + " (" +
                   ErrorText(connection_->database.get()) + ")");
    }
    return step == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    unsaved_.insert_or_assign(std::string(key), std::nullopt);
    ++changes_;
    SaveUnlessInAction();
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
    StatementUse list(connection_->entries);
    std::vector<Entry> entries;
    auto change = unsaved_.begin();
    // Changes not saved yet go in among the stored entries, in the same byte order.
    const auto addChangesBefore = [&](const std::string* key) {
        for (; change != unsaved_.end() && (!key || change->first <= *key); ++change) {
            if (change->second) {
                entries.push_back({change->first, *change->second});
            }
        }
    };
    int step;
    while ((step = sqlite3_step(list.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0));
        std::string key(text ? text : "", sqlite3_column_bytes(list.get(), 0));
        const bool changed = unsaved_.contains(key);
        addChangesBefore(&key);
        if (changed) {
            continue;
        }
        if (!IsInt(list.get(), 1)) {
            ReportNoInt(key, "left out");
            continue;
        }
        entries.push_back({std::move(key), sqlite3_column_int(list.get(), 1)});
    }
    addChangesBefore(nullptr);
    if (step != SQLITE_DONE) {
        Log::Error("store: cannot list the entries (" + ErrorText(connection_->database.get()) +
                   ")");
    }
    return entries;
}

void KeyValueStore::SaveUnlessInAction() {
    if (openActions_ > 0 || unsaved_.empty()) {
        return;
    }
    sqlite3* database = connection_->database.get();
    std::string failedKey = unsaved_.begin()->first;
    bool saved = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : unsaved_) {
        if (!saved) {
            break;
        }
        const Statement& statement = value ? connection_->set : connection_->remove;
        StatementUse write(statement, key);
        if (value) {
            sqlite3_bind_int(write.get(), 2, *value);
        }
        saved = sqlite3_step(write.get()) == SQLITE_DONE;
        failedKey = key;
    }
    saved = saved && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (saved) {
        if (saveFailed_) {
            Log::Info("store " + name_ + ": progress is saved again");
        }
        saveFailed_ = false;
        unsaved_.clear();
        return;
    }
    const std::string why = ErrorText(database);
    if (!sqlite3_get_autocommit(database)) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Every later write tries again, and would say the same until one succeeds.
    if (!saveFailed_) {
        Log::Error("progress cannot be saved: store " + name_ + ": cannot save " +
                   Quoted(failedKey) + " (" + why +
                   "); what changes lasts until the game closes, and is saved with the next "
                   "write that succeeds");
    }
    saveFailed_ = true;
}

void KeyValueStore::ReportNoInt(std::string_view key, std::string_view consequence) const {
    // Every read of such a value would say the same again.
    if (reportedKeys_.emplace(key).second) {
        Log::Error("store: " + Quoted(key) + " holds no 32-bit integer; " +
                   std::string(consequence));
    }
}

}  // namespace platform
