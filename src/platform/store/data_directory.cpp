/*
 * Chooses where the progress database lives and tries to create its folder. A folder given by the
 * caller wins over the environment, and problems are logged rather than returned, so the caller
 * still gets a path to open.
 */
#include "platform/store/data_directory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/scene/log.h"
#include "platform/store/key_value_store.h"

namespace platform {
namespace {

// Relative values of the variables are ignored, as the XDG base directory rules ask.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // An empty value counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
    if (value == nullptr || *value == '\0' || std::filesystem::path(value).is_relative()) {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> DefaultDataFolder() {
    if (const auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / "emoji-trio";
    }
    if (const auto home = AbsoluteFromEnvironment("HOME")) {
        return *home / ".local" / "share" / "emoji-trio";
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path ProgressStorePath(const std::optional<std::filesystem::path>& dataDir) {
    const auto folder = dataDir ? dataDir : DefaultDataFolder();
    if (!folder) {
        Log::Error(
            "neither XDG_DATA_HOME nor HOME is set; this run keeps its progress in memory "
            "only");
        return KeyValueStore::kInMemory;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // A folder that already exists is no error. After a failure the path is returned all the same;
    // when KeyValueStore then cannot create the file there, it reports that and falls back to
    // memory.
    if (error) {
        Log::Error("cannot create the data folder " + folder->string() + " (" + error.message() +
                   ")");
    }
    return *folder / "progress.db";
}

}  // namespace platform
