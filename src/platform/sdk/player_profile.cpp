/*
 * Reads and writes the player's profile as JSON and finds a default display name from the system
 * account. Load checks the whole text through Parse before using it, and gives a fresh profile
 * when that fails. Save writes to a second file and renames it over the old one, so a write that
 * fails midway leaves the earlier profile in place.
 */
#include "platform/sdk/player_profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/log.h"
#include "scores/scores_protocol.h"

namespace platform {
namespace {

constexpr const char* kFileName = "profile.json";

std::optional<PlayerProfile> Parse(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is no object and fails
    // the same check as wrong content.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        return std::nullopt;
    }
    PlayerProfile profile;
    profile.name = json["name"];
    // A profile without accounts is valid, but one malformed account rejects the whole file.
    if (const auto accounts = json.find("accounts"); accounts != json.end()) {
        if (!accounts->is_object()) {
            return std::nullopt;
        }
        for (const auto& [service, account] : accounts->items()) {
            // The null default makes a missing id or token fail the string test too.
            if (!account.is_object() || !account.value("id", nlohmann::json()).is_string() ||
                !account.value("token", nlohmann::json()).is_string()) {
                return std::nullopt;
            }
            profile.accounts[service] = {account["id"], account["token"]};
        }
    }
    return profile;
}

}  // namespace

PlayerProfile PlayerProfile::Load(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path path = folder / kFileName;
    std::ifstream file(path);
    if (!file) {
        return {name, {}};
    }
    std::stringstream text;
    text << file.rdbuf();
    if (auto profile = Parse(text.str())) {
        return *profile;
    }
    // The error code keeps a failed rename from throwing; the log line then leaves out the kept
    // copy.
    std::error_code error;
    std::filesystem::rename(path, path.string() + ".broken", error);
    Log::Error("The player profile " + path.string() + " is not one the game writes" +
               (error ? "" : "; it is kept as " + path.string() + ".broken") +
               ", and a new one is made");
    return {name, {}};
}

bool PlayerProfile::Save(const std::filesystem::path& folder) const {
    nlohmann::json json{{"name", name}, {"accounts", nlohmann::json::object()}};
    for (const auto& [service, account] : accounts) {
        json["accounts"][service] = {{"id", account.id}, {"token", account.token}};
    }
    const std::string text = json.dump(2) + "\n";
    const std::filesystem::path path = folder / kFileName;
    const std::string written = path.string() + ".new";
    // Made for the owner alone before a byte of the token is in it.
    const int descriptor = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open counts only when the file is created, so fchmod narrows a leftover
    // one before the token is written. A short write counts as failure.
    bool ok = descriptor >= 0 && ::fchmod(descriptor, 0600) == 0 &&
              ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        // Closing comes first in the expression, so the descriptor is released even after a failed
        // write.
        ok = ::close(descriptor) == 0 && ok;
    }
    ok = ok && ::rename(written.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(written.c_str());
        Log::Error("Cannot write the player profile " + path.string());
    }
    return ok;
}

std::string SystemAccountName() {
    if (const passwd* account = ::getpwuid(::getuid())) {
        // The full name is the first field of the comment.
        const std::string comment = account->pw_gecos ? account->pw_gecos : "";
        // "Jane Doe,Room 4" is cut to "Jane Doe"; without a comma, find gives npos and the whole
        // text is used.
        if (auto full = scores::PlayerNameOf(comment.substr(0, comment.find(',')))) {
            return *full;
        }
        if (auto login = scores::PlayerNameOf(account->pw_name ? account->pw_name : "")) {
            return *login;
        }
    }
    return "Player";
}

}  // namespace platform
