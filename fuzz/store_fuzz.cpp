// Feeds arbitrary bytes to the progress store as its file, as a damaged disk or another program
// would leave progress.db: opening and using the store never crashes, a file that is not a store
// of the game is never written (it stays where it was or is moved aside, byte for byte), and a
// store of the game is never moved aside.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/scene/log.h"
#include "platform/store/key_value_store.h"
#include "quiet_log.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether SQLite reads the file whole and it holds the game's table as the game makes it; told
// apart from the store's own checks, on a copy, so that the store cannot fool it.
bool IsStoreOfTheGame(const fs::path& copy) {
    sqlite3* database = nullptr;
    const std::string uri = "file:" + copy.string() + "?immutable=1";
    bool ours = false;
    if (sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        std::string columns;
        bool healthy = false;
        sqlite3_exec(
            database, "PRAGMA quick_check(1)",
            [](void* out, int, char** values, char**) {
                *static_cast<bool*>(out) = values[0] && std::string_view(values[0]) == "ok";
                return 0;
            },
            &healthy, nullptr);
        sqlite3_exec(
            database, "SELECT name, type, pk FROM pragma_table_info('entries')",
            [](void* out, int count, char** values, char**) {
                for (int i = 0; i < count; ++i) {
                    *static_cast<std::string*>(out) +=
                        std::string(values[i] ? values[i] : "") + " ";
                }
                return 0;
            },
            &columns, nullptr);
        // A file cut inside a page reads as if it were whole; the game writes whole pages only.
        int pageSize = 0;
        sqlite3_exec(
            database, "PRAGMA page_size",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : 0;
                return 0;
            },
            &pageSize, nullptr);
        const bool wholePages = pageSize > 0 && fs::file_size(copy) % pageSize == 0;
        ours = healthy && wholePages && columns == "key TEXT 1 value INTEGER 0 ";
    }
    sqlite3_close(database);
    return ours;
}

// In memory where the system has a file system there, as most of a run is spent on files.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "emoji-trio-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            abort();
        }
        return fs::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    const fs::path& folder = Folder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path path = folder / "progress.db";
    const fs::path copy = folder / "copy.db";
    std::ofstream(path, std::ios::binary) << bytes;
    std::ofstream(copy, std::ios::binary) << bytes;
    const bool ours = size > 0 && IsStoreOfTheGame(copy);
    fs::remove(copy);
    {
        platform::KeyValueStore store(path);
        store.GetInt("keys", 5);
        store.HasKey("keys");
        store.Entries();
        store.SetInt("keys", 3);
        store.DeleteKey("music");
    }
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("progress.db.broken-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            movedAside = true;
            if (ReadFile(entry.path()) != bytes) {
                abort();  // the player's file changed on its way aside
            }
        }
    }
    if (ours && movedAside) {
        abort();  // a store of the game was taken for a broken file
    }
    if (!ours && size > 0 && !movedAside && ReadFile(path) != bytes) {
        abort();  // a file that is not the game's was written
    }
    // libFuzzer ends without running exit handlers: a run leaves its folder empty.
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    return 0;
}
