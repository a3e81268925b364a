/*
 * Tests a store of integers under text keys, kept in an SQLite file, and above all what becomes of
 * a player's progress when something goes wrong. Writes must survive a killed process, a full disk
 * and reopening; a broken file is moved aside and replaced, while a file in use or read-only is
 * left alone and the store works in memory. The fixture gives each test its own folder and
 * captures the log, because the one error line is part of what is promised. Tests close one store
 * before opening the next on the same path, except where two at once are the point.
 */
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/log.h"
#include "platform/store/data_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<KeyValueStore::Entry>;

// Replaces what the file held. The stream is a temporary, so the bytes are written out and the
// file closed when the statement ends.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A connection of its own to a store file, as another program or a second game would have.
class RawDatabase {
  public:
    // Creates the file if there is none. SQLite normally gives a handle even when opening fails,
    // so the destructor closes it in either case.
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &database_); }
    ~RawDatabase() { sqlite3_close(database_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "") << " in " << sql;
        // The message was allocated by SQLite and must go back through its own function; with a
        // null message this does nothing.
        sqlite3_free(message);
    }

  private:
    sqlite3* database_ = nullptr;
};

// A fresh folder under the temporary folder for each test, removed afterwards.
class KeyValueStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X in the string itself, so the pattern must be a writable
        // string, and afterwards it holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "emoji-trio-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The moved-aside files of the folder, in name order.
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // A moved store may have a log and a shared-memory file beside it; these are skipped,
            // so the count is the number of stores moved.
            if (name.starts_with("progress.db.broken-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path folder_;
    fs::path path_;
    LogCapture log_;
};

TEST_F(KeyValueStoreTest, RoundTripsAnyKeyAndEveryIntValue) {
    KeyValueStore store(KeyValueStore::kInMemory);
    // The second argument is returned when the key is missing, and asking must not create the key,
    // as the next line checks.
    EXPECT_EQ(store.GetInt("best/sudoku", 7), 7);
    EXPECT_FALSE(store.HasKey("best/sudoku"));

    // Keys come out in byte order; SQL text and quotes in a key stay plain text.
    const Entries entries = {
        {"", 1},
        {std::string("a\0b", 3), -1},
        {"best/sudoku", INT_MAX},
        {"it's \"quoted\"", INT_MIN},
        {"keys'); DROP TABLE entries; --", 0},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 42},
    };
    // The length is given for the key with a zero byte in it, since a plain literal would end
    // there. INT_MIN and INT_MAX are the ends of the range that must come back unchanged.
    for (const auto& [key, value] : entries) {
        store.SetInt(key, value);
    }
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, 5), value) << key;
    }
    // The table above is already in byte order, so it can be compared directly: the Cyrillic key
    // starts with 0xD0 and comes after the ASCII ones.
    EXPECT_EQ(store.Entries(), entries);
    // Would be true if the key with the zero byte had been cut off at it.
    EXPECT_FALSE(store.HasKey("a"));
    // A default string_view has a null data pointer, yet must find the same entry as an empty
    // string.
    EXPECT_EQ(store.GetInt(std::string_view(), 5), 1);

    store.SetInt("best/sudoku", 3);
    store.DeleteKey("it's \"quoted\"");
    // Deleting a key that is not there is no error; the log is checked at the end.
    store.DeleteKey("never stored");
    EXPECT_EQ(store.GetInt("best/sudoku", 5), 3);
    EXPECT_FALSE(store.HasKey("it's \"quoted\""));
    EXPECT_EQ(store.GetInt("it's \"quoted\"", 5), 5);
    EXPECT_EQ(store.Entries().size(), entries.size() - 1);
    EXPECT_TRUE(log_.ErrorLines().empty());
}

TEST_F(KeyValueStoreTest, KeepsValuesAcrossReopening) {
    {
        KeyValueStore store(path_);
        EXPECT_FALSE(store.IsInMemory());
        store.SetInt("keys", 3);
        store.SetInt("best/pairs", -20);
        store.SetInt("sound", 1);
        store.DeleteKey("sound");
    }
    KeyValueStore store(path_);
    EXPECT_EQ(store.Entries(), (Entries{{"best/pairs", -20}, {"keys", 3}}));
    EXPECT_FALSE(store.HasKey("sound"));
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_TRUE(log_.ErrorLines().empty());
}

TEST_F(KeyValueStoreTest, KeepsEverySetWhenTheGameIsKilled) {
    // The child plays the game that is killed. No store is open in the parent at this point, which
    // matters because an SQLite connection must not be carried over a fork.
    const pid_t game = fork();
    ASSERT_NE(game, -1);
    if (game == 0) {
        KeyValueStore store(path_);
        store.SetInt("keys", 3);
        store.SetInt("best/pairs", 40);
        // SIGKILL runs no destructor, so whatever the parent finds must have reached the file by
        // the time SetInt returned.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // The parent waits for the end of the child before it opens the store, since a file still in
    // use would give it an empty store in memory.
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFSIGNALED(status));

    KeyValueStore store(path_);
    EXPECT_EQ(store.Entries(), (Entries{{"best/pairs", 40}, {"keys", 3}}));
}

TEST_F(KeyValueStoreTest, KeepsAllOrNoneOfTheWritesOfOneActionWhenTheGameIsKilled) {
    KeyValueStore(path_).SetInt("balance", 5);
    // The killed action comes first and must leave the balance at 5, so the second round starts
    // from the same state.
    for (const bool killedWithin : {true, false}) {
        SCOPED_TRACE(killedWithin ? "killed within the action" : "killed after it");
        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            KeyValueStore store(path_);
            {
                // The action lasts until the end of the block, so the first kill falls within it
                // and the second after its writes were made final.
                KeyValueStore::Action buyASecondChance(store);
                store.SetInt("balance", 3);
                store.SetInt("saveLevelWithKeys_surviv", 1);
                if (killedWithin) {
                    kill(getpid(), SIGKILL);
                }
            }
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFSIGNALED(status));
        const Entries expected = killedWithin
                                     ? Entries{{"balance", 5}}
                                     : Entries{{"balance", 3}, {"saveLevelWithKeys_surviv", 1}};
        // One value without the other would mean keys paid for nothing or a second chance for
        // free.
        EXPECT_EQ(KeyValueStore(path_).Entries(), expected);
    }
}

TEST_F(KeyValueStoreTest, ReadsTheChangesOfAnActionBeforeItEnds) {
    KeyValueStore store(path_);
    store.SetInt("b", 1);
    store.SetInt("d", 1);
    // The action adds a and e, changes b and deletes d, so reads must combine the stored entries
    // with the changes still pending, in key order. It is declared after the store and so ends
    // before it.
    KeyValueStore::Action action(store);
    store.SetInt("a", 2);
    store.SetInt("b", 2);
    store.DeleteKey("d");
    store.SetInt("e", 2);
    EXPECT_EQ(store.GetInt("b", 0), 2);
    EXPECT_FALSE(store.HasKey("d"));
    EXPECT_EQ(store.GetInt("d", 7), 7);
    EXPECT_EQ(store.Entries(), (Entries{{"a", 2}, {"b", 2}, {"e", 2}}));
}

// Limits the size of the files this process writes, as `ulimit -f` does, to make every write
// fail as on a full disk; lifted again when it goes.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Lowers the soft limit alone. The hard limit stays as it was, so the destructor may raise
        // the soft one again without special rights. The limit holds for the whole process.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
};

// While the disk is full the changes are held in memory, read from there and written by a later
// SetInt that succeeds.
TEST_F(KeyValueStoreTest, AFullDiskKeepsTheChangesForTheRunSaysSoOnceAndSavesThemWhenItCan) {
    KeyValueStore store(path_);
    store.SetInt("balance", 5);
    {
        // Past the limit the system sends SIGXFSZ, which would end the game without a word.
        FileSizeLimit full(0);
        store.SetInt("balance", 4);
        store.SetInt("music_active", 0);
        store.DeleteKey("balance");
        // Balance is set, deleted and set again while nothing can be written; the last change must
        // win, both now and when the changes are saved.
        store.SetInt("balance", 3);
        EXPECT_EQ(store.GetInt("balance", 0), 3);
        EXPECT_EQ(store.GetInt("music_active", 1), 0);
        // Four changes were refused but a single error is logged, so a full disk does not flood
        // the log.
        ASSERT_EQ(log_.ErrorLines().size(), 1u);
        const std::string& line = log_.ErrorLines()[0];
        EXPECT_NE(line.find("progress cannot be saved: store " + path_.string()), std::string::npos)
            << line;
        EXPECT_NE(line.find("lasts until the game closes"), std::string::npos) << line;
    }
    // The limit is lifted by now, and this write takes the held changes along with it.
    store.SetInt("sound_active", 0);
    EXPECT_TRUE(log_.Contains("progress is saved again"));
    EXPECT_EQ(log_.ErrorLines().size(), 1u);
    EXPECT_EQ(store.Entries(), (Entries{{"balance", 3}, {"music_active", 0}, {"sound_active", 0}}));
    // The first store is still open, so this one falls back to an empty store in memory.
    EXPECT_EQ(KeyValueStore(path_).Entries(), Entries{}) << "held by the running game";
}

TEST_F(KeyValueStoreTest, SavesWhatAFullDiskRefusedWhenTheGameCloses) {
    {
        KeyValueStore store(path_);
        store.SetInt("balance", 5);
        {
            FileSizeLimit full(0);
            // No other write follows, so closing the store is the last chance to save the 4. The
            // inner block lifts the limit before the store is closed.
            store.SetInt("balance", 4);
        }
        EXPECT_EQ(log_.ErrorLines().size(), 1u);
    }
    EXPECT_EQ(KeyValueStore(path_).GetInt("balance", 0), 4);
}

TEST_F(KeyValueStoreTest, ValuesTheGameNeverWritesReadAsTheDefaultAndAreReportedOnce) {
    {
        KeyValueStore store(path_);
        store.SetInt("keys", 3);
        store.SetInt("sound", 1);
    }
    // These are text, a fraction, whole numbers just outside 32 bits, NULL and a blob. 4294967296
    // is 2 to the power of 32 and would turn into 0 if it were cut to an int; -2147483649 is one
    // below INT_MIN.
    for (const char* value : {"'many'", "1.5", "4294967296", "-2147483649", "NULL", "x'00'"}) {
        SCOPED_TRACE(value);
        // Without a WHERE clause the statement changes both rows. The connection is a temporary,
        // closed before the store opens the file.
        RawDatabase(path_).Execute(std::string("UPDATE entries SET value = ") + value);
        LogCapture log;
        KeyValueStore store(path_);
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(store.GetInt("keys", 7), 7);
            EXPECT_EQ(store.GetInt("sound", 7), 7);
            // The key still counts as present although its value cannot be used, while the list of
            // entries leaves it out.
            EXPECT_TRUE(store.HasKey("keys"));
            EXPECT_TRUE(store.Entries().empty());
        }
        // One line for each key, however often it is read.
        ASSERT_EQ(log.ErrorLines().size(), 2u);
        EXPECT_NE(log.ErrorLines()[0].find("\"keys\""), std::string::npos);
        EXPECT_NE(log.ErrorLines()[1].find("\"sound\""), std::string::npos);
    }
}

// One way to break a store file, and the words the log must contain for it.
struct BrokenFile {
    const char* name;
    // Writes the broken store file at the path.
    void (*make)(const fs::path& path);
    // What SQLite says about it, as the error line must pass on.
    const char* reason;
};

class BrokenStoreTest : public KeyValueStoreTest, public testing::WithParamInterface<BrokenFile> {};

// The names become part of the test names, so they must be unique and made of letters and digits.
// The rows range from files SQLite cannot read at all to sound databases that lack the expected
// table or columns; the store has to treat them alike.
const BrokenFile kBrokenFiles[] = {
    {"Garbage", [](const fs::path& path) { WriteFile(path, std::string(3000, '\x7f') + "end"); },
     "file is not a database"},
    {"WrongColumns",
     [](const fs::path& path) {
         RawDatabase(path).Execute("CREATE TABLE entries (key TEXT, value TEXT, note TEXT)");
     },
     "wrong columns"},
    {"DamagedPages",
     [](const fs::path& path) {
         {
             // The block closes the connection, so that the whole database is in the file when its
             // bytes are read.
             RawDatabase database(path);
             database.Execute(
                 "CREATE TABLE entries (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO entries SELECT printf('level/%04d/best', i), i FROM n");
         }
         std::string bytes = ReadFile(path);
         // Makes sure that the pages overwritten next lie inside the file; otherwise the fill
         // would run past the end of the string.
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites pages 2 and 3. Page 1, with the file header and the table's definition,
         // stays whole, so the file still opens and the damage has to be found by an integrity
         // check.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xee');
         WriteFile(path, bytes);
     },
     "integrity check failed: *** in database main *** Page 2"},
    {"AnotherProgramsDatabase",
     [](const fs::path& path) {
         // A healthy database that belongs to something else is moved aside unharmed, not written
         // into.
         RawDatabase(path).Execute(
             "CREATE TABLE scores (player TEXT, points INTEGER);"
             "INSERT INTO scores VALUES ('ann', 12)");
     },
     "no table \"entries\""},
    {"DatabaseWithoutTables",
     [](const fs::path& path) { RawDatabase(path).Execute("PRAGMA user_version = 7"); },
     "no table \"entries\""},
    {"TruncatedStore",
     [](const fs::path& path) {
         {
             KeyValueStore store(path);
             for (int i = 0; i < 2000; ++i) {
                 store.SetInt("level/" + std::to_string(i) + "/best", i);
             }
         }
         // After a clean close no log may be left, or the cut file would not be the only place
         // that holds entries.
         ASSERT_FALSE(fs::exists(path.string() + "-wal"));
         // Keeps three whole pages, 12288 bytes, of a store that needs more. The size is a
         // multiple of the page size, so the missing rest must be noticed in another way than in
         // the row below.
         WriteFile(path, ReadFile(path).substr(0, 3 * 4096));
     },
     "database disk image is malformed"},
    {"StoreShortOfOneByte",
     [](const fs::path& path) {
         {
             KeyValueStore store(path);
             for (int i = 0; i < 20; ++i) {
                 store.SetInt("level/" + std::to_string(i) + "/best", i);
             }
         }
         const std::string bytes = ReadFile(path);
         // A single missing byte leaves the last page incomplete, which the file's size alone
         // gives away.
         WriteFile(path, bytes.substr(0, bytes.size() - 1));
     },
     "not a whole number of 4096-byte pages"},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreTest, testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenStoreTest, IsMovedAsideAndReplacedByAFreshStore) {
    GetParam().make(path_);
    // Read before the store opens the file, to prove later that the moved file is byte for byte
    // the one found.
    const std::string bytes = ReadFile(path_);
    {
        KeyValueStore store(path_);
        EXPECT_FALSE(store.IsInMemory());
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("keys", 3);
    }
    const auto broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    // Compared inside EXPECT_TRUE so that a difference does not print the binary contents.
    EXPECT_TRUE(ReadFile(broken[0]) == bytes) << "the broken file changed";
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(fs::exists(broken[0].string() + suffix)) << "a companion the game made";
    }
    ASSERT_EQ(log_.ErrorLines().size(), 1u);
    const std::string& line = log_.ErrorLines()[0];
    // The space after the path matters: the name of the moved file begins with the same path, and
    // without the space it would match as well.
    EXPECT_NE(line.find(path_.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(broken[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

    // The replacement must be a sound store: opening it again finds the value, moves nothing and
    // logs nothing more.
    KeyValueStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("keys", 0), 3);
    EXPECT_EQ(BrokenFiles().size(), 1u);
    EXPECT_EQ(log_.ErrorLines().size(), 1u);
}

TEST_F(KeyValueStoreTest, KeepsEveryBrokenFileWithItsCompanions) {
    WriteFile(path_, "first broken store");
    // The log beside a broken store may hold progress of its own, so it has to move along under
    // the matching name.
    WriteFile(path_.string() + "-wal", "its log");
    KeyValueStore(path_).SetInt("keys", 1);
    WriteFile(path_, "second broken store");
    KeyValueStore(path_).SetInt("keys", 2);

    // Both breaks may fall within one second; the second must not overwrite the first.
    const auto broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 2u);
    const std::vector<std::string> contents = {ReadFile(broken[0]), ReadFile(broken[1])};
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "first broken store"), 1);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "second broken store"), 1);
    // Picks the first store by its contents, so the test does not depend on how the two names
    // sort.
    const fs::path first = broken[contents[0] == "first broken store" ? 0 : 1];
    EXPECT_EQ(ReadFile(first.string() + "-wal"), "its log");
    EXPECT_EQ(KeyValueStore(path_).GetInt("keys", 0), 2);
}

TEST_F(KeyValueStoreTest, FallsBackToMemoryWhenThePathCannotHoldAStore) {
    // A folder with a file in it stands where the store should be; it must be neither moved nor
    // emptied.
    fs::create_directory(path_);
    WriteFile(path_ / "keep.txt", "kept");
    const fs::path missingFolder = folder_ / "missing" / "progress.db";
    // A pipe, where the store or its log belongs, would block the game on opening it.
    const fs::path pipe = folder_ / "pipe.db";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path pipedLog = folder_ / "logged.db";
    // Closing this store removes its log, which leaves the name free for the pipe; mkfifo fails on
    // a name that exists.
    KeyValueStore(pipedLog).SetInt("keys", 1);
    ASSERT_EQ(mkfifo((pipedLog.string() + "-wal").c_str(), 0600), 0);
    for (const fs::path& path : {path_, missingFolder, pipe, pipedLog}) {
        SCOPED_TRACE(path);
        LogCapture log;
        KeyValueStore store(path);
        // The four paths have the same outcome: a working store in memory and one error line that
        // names the path.
        EXPECT_TRUE(store.IsInMemory());
        store.SetInt("keys", 3);
        EXPECT_EQ(store.GetInt("keys", 0), 3);
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_NE(log.ErrorLines()[0].find(path.string()), std::string::npos);
    }
    EXPECT_EQ(ReadFile(path_ / "keep.txt"), "kept");
    // The store does not create folders; that is done by ProgressStorePath.
    EXPECT_FALSE(fs::exists(missingFolder.parent_path()));
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(KeyValueStoreTest, LeavesAFileInUseAlone) {
    KeyValueStore first(path_);
    first.SetInt("keys", 3);

    KeyValueStore second(path_);
    // The second store does not share the first one's data and must not take the locked file for a
    // broken one and move it from under the running game.
    EXPECT_TRUE(second.IsInMemory());
    EXPECT_FALSE(second.HasKey("keys"));
    ASSERT_EQ(log_.ErrorLines().size(), 1u);
    EXPECT_NE(log_.ErrorLines()[0].find(path_.string() + " is in use"), std::string::npos);
    EXPECT_TRUE(BrokenFiles().empty());
    // The first store goes on working after the second one's attempt.
    first.SetInt("keys", 4);
    EXPECT_EQ(first.GetInt("keys", 0), 4);
}

// Takes from this thread the power to write where the permissions forbid it, as a player who
// is not root has it; does nothing for a player.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        // A pid of 0 in the header stands for the calling thread.
        if (capget(&header_, saved_) != 0) {
            return;
        }
        // Version 3 of the interface splits the capabilities into two halves of 32 bits, hence two
        // structures; both capabilities dropped here are in the first.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Clears the effective bits and leaves the permitted ones, which is what allows the
        // destructor to take the capabilities back. Root passes file permissions by these two, so
        // without dropping them the read-only tests would prove nothing under root.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        capset(&header_, reduced);
    }
    ~WithoutPermissionOverride() { capset(&header_, saved_); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  private:
    // Uses the system call directly, so the tests need no extra library for capabilities.
    static int capget(__user_cap_header_struct* header, __user_cap_data_struct* data) {
        return static_cast<int>(syscall(SYS_capget, header, data));
    }
    static int capset(__user_cap_header_struct* header, __user_cap_data_struct* data) {
        return static_cast<int>(syscall(SYS_capset, header, data));
    }

    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

// A place where the stored progress can be read but not written, and the words that must give the
// reason in the log.
struct ReadOnlyPlace {
    const char* name;
    // Whether the folder is read-only too, rather than the file alone.
    bool folder;
    // Whether the last game stopped with its log beside the file.
    bool killed;
    const char* reason;
};

class ReadOnlyStoreTest : public KeyValueStoreTest,
                          public testing::WithParamInterface<ReadOnlyPlace> {
  protected:
    void TearDown() override {
        // A folder without write permission would keep its files from being deleted, so the
        // permission comes back before the base class removes it, even when the test stopped
        // early.
        fs::permissions(folder_, fs::perms::owner_all);
        KeyValueStoreTest::TearDown();
    }
};

// Two choices, file or folder and killed or not, give four cases.
INSTANTIATE_TEST_SUITE_P(
    Places, ReadOnlyStoreTest,
    testing::Values(ReadOnlyPlace{"File", false, false, "the file is read-only"},
                    ReadOnlyPlace{"Folder", true, false, "folder"},
                    ReadOnlyPlace{"FolderAfterAKill", true, true, "folder"},
                    ReadOnlyPlace{"FileAfterAKill", false, true, "the file is read-only"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ReadOnlyStoreTest, PlaysOnWithTheStoredProgressAndNeverMovesItAside) {
    if (GetParam().killed) {
        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            KeyValueStore store(path_);
            store.SetInt("keys", 3);
            store.SetInt("sound", 0);
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        // After the kill the log is still there and may hold the entries, so the store must read
        // it too, though it cannot write beside it.
        ASSERT_TRUE(fs::exists(path_.string() + "-wal"));
    } else {
        KeyValueStore store(path_);
        store.SetInt("keys", 3);
        store.SetInt("sound", 0);
    }
    const std::string bytes = ReadFile(path_);
    // A folder keeps its execute permission, without which the files in it could not be reached.
    // In the file cases the folder stays writable, so moving the store aside would be possible and
    // must still not happen.
    fs::permissions(GetParam().folder ? folder_ : path_,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                        (GetParam().folder ? fs::perms::owner_exec : fs::perms::none));
    {
        // Declared before the store and so destroyed after it: closing the store also happens
        // without root's power.
        WithoutPermissionOverride player;
        KeyValueStore store(path_);
        EXPECT_TRUE(store.IsInMemory());
        EXPECT_EQ(store.Entries(), (Entries{{"keys", 3}, {"sound", 0}}));
        store.SetInt("keys", 4);
        EXPECT_EQ(store.GetInt("keys", 0), 4) << "changes last for the run";
        ASSERT_EQ(log_.ErrorLines().size(), 1u);
        const std::string& line = log_.ErrorLines()[0];
        EXPECT_NE(line.find("progress cannot be saved"), std::string::npos) << line;
        EXPECT_NE(line.find(path_.string()), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    }
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_TRUE(ReadFile(path_) == bytes) << "the stored file changed";
    fs::permissions(folder_, fs::perms::owner_all);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    // Finds 3 and not 4: the change made in memory did not reach the file, and the stored progress
    // can be used again once writing is allowed.
    EXPECT_EQ(KeyValueStore(path_).GetInt("keys", 0), 3);
}

TEST_F(KeyValueStoreTest, SaysWhyAReadOnlyFolderHoldsNoStore) {
    // The folder is empty here, so there is no progress to read, unlike in the test above.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        WithoutPermissionOverride player;
        KeyValueStore store(path_);
        EXPECT_TRUE(store.IsInMemory());
        store.SetInt("keys", 3);
        EXPECT_EQ(store.GetInt("keys", 0), 3);
    }
    fs::permissions(folder_, fs::perms::owner_all);
    ASSERT_EQ(log_.ErrorLines().size(), 1u);
    const std::string& line = log_.ErrorLines()[0];
    EXPECT_NE(line.find("cannot be created (the folder " + folder_.string() + " is read-only)"),
              std::string::npos)
        << line;
    // There was no file to move aside, so the line must not speak of one.
    EXPECT_EQ(line.find("moved"), std::string::npos) << line;
    EXPECT_TRUE(fs::is_empty(folder_));
}

// Sets the data folder variables for one test and puts back what was there.
class ProgressStorePathTest : public KeyValueStoreTest {
  protected:
    void SetUp() override {
        KeyValueStoreTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = getenv(name);
            // Copies the text, because the pointer from getenv may become invalid once the
            // variable is changed. A missing variable is kept as nullopt, apart from one that is
            // empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    void TearDown() override {
        // The variables are put back first, then the folder they may point into is removed.
        for (const auto& [name, value] : saved_) {
            Set(name, value);
        }
        KeyValueStoreTest::TearDown();
    }
    // Without a value the variable is removed, not set to an empty text; the cases below try both.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ProgressStorePathTest, FollowsTheOptionThenXdgThenHomeAndCreatesTheFolder) {
    const std::string data = (folder_ / "data").string();
    const std::string home = (folder_ / "home").string();
    struct Case {
        std::optional<fs::path> dataDir;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    // A chosen folder is used as it is, without a subfolder for the game, and wins over the
    // variables. An XDG_DATA_HOME that is empty, relative or missing is passed over for the folder
    // under HOME.
    const Case cases[] = {
        {folder_ / "chosen" / "deep", data, folder_ / "chosen" / "deep" / "progress.db"},
        {std::nullopt, data, folder_ / "data" / "emoji-trio" / "progress.db"},
        {std::nullopt, "", folder_ / "home" / ".local" / "share" / "emoji-trio" / "progress.db"},
        {std::nullopt, "relative/data", folder_ / "home/.local/share/emoji-trio/progress.db"},
        {std::nullopt, std::nullopt, folder_ / "home/.local/share/emoji-trio/progress.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Set("XDG_DATA_HOME", c.xdgDataHome);
        Set("HOME", home);
        EXPECT_EQ(ProgressStorePath(c.dataDir), c.expected);
        // The folders above the file are created, several levels deep if need be, but the store
        // file itself is left to KeyValueStore.
        EXPECT_TRUE(fs::is_directory(c.expected.parent_path()));
    }
    EXPECT_TRUE(log_.ErrorLines().empty());

    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", std::nullopt);
    // With neither variable there is no place for a file, so the game runs on a store in memory
    // and one error says so.
    EXPECT_EQ(ProgressStorePath(std::nullopt), KeyValueStore::kInMemory);
    EXPECT_EQ(log_.ErrorLines().size(), 1u);
}

}  // namespace
}  // namespace platform
