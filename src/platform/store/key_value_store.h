#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game's saved integers (best scores, keys, settings) in one SQLite file. Every call reads
// or writes the file at once (the writes of an Action when it ends), so a crash loses nothing
// already set; errors are logged, never thrown. A write that the disk refuses (full, or past the
// size limit of files) still holds for the run, is said once, and goes to the file with the next
// write that succeeds. A store holds its file while it is open: another store on the same file, in
// this process or another, finds it in use and lives in memory. One thread at a time.
class KeyValueStore {
  public:
    // The name that opens a store that lives in memory only, for tests and as a fallback.
    static constexpr const char* kInMemory = ":memory:";

    struct Entry {
        std::string key;
        int value;

        bool operator==(const Entry&) const = default;
    };

    // The writes of one player action, made while it lives, reach the file together in one
    // transaction when the outermost action ends, so that a kill never keeps half of them.
    class Action {
      public:
        explicit Action(KeyValueStore& store);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

      private:
        KeyValueStore& store_;
    };

    // A file that is not a store of the game, or that SQLite cannot read, is moved aside
    // untouched, kept for the player, and replaced by a fresh store; when even that fails the
    // store lives in memory. A store that can be read but not written is never moved aside: the
    // store then lives in memory, starting with the stored entries, and says once why nothing
    // will be saved. A path that is there but no regular file (a folder, a device, a pipe) is
    // left alone, the store living in memory; so is one whose log or index is no regular file.
    explicit KeyValueStore(const std::filesystem::path& path);
    ~KeyValueStore();
    // A moved-from store may only be destroyed or assigned to.
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Every stored pair, in byte order of the keys.
    std::vector<Entry> Entries() const;

    // How many sets and deletes the run has made: a reader that keeps a value it read knows that
    // it still holds while this count stands.
    std::uint64_t changes() const { return changes_; }

    // True when nothing is written to disk, asked for or fallen back to.
    bool IsInMemory() const { return inMemory_; }

  private:
    struct Connection;
    struct OpenError;

    // The store in the file at `path`, as the constructor describes it; null when only a store
    // in memory is left.
    std::unique_ptr<Connection> OpenFile(const std::filesystem::path& path);
    // Moves a file that was refused aside and opens a fresh one in its place; null when that
    // fails too.
    static std::unique_ptr<Connection> Recover(const std::filesystem::path& path,
                                               const OpenError& error);
    // Logs, once for each key, that the stored value is not one the game writes.
    void ReportNoInt(std::string_view key, std::string_view consequence) const;
    // Writes what is not saved yet in one transaction, unless an action is still going on.
    void SaveUnlessInAction();

    std::unique_ptr<Connection> connection_;
    std::string name_;
    bool inMemory_ = false;
    // What the run changed and the file does not hold yet, by key; none for a deleted key.
    std::map<std::string, std::optional<int>, std::less<>> unsaved_;
    int openActions_ = 0;
    std::uint64_t changes_ = 0;
    // Whether the last save failed, and was said so.
    bool saveFailed_ = false;
    mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace platform
