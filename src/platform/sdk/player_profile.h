#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// Who plays on this computer, as the leaderboards know them: a display name and, for each
// leaderboard service ("embedded", or a scores server's address), the id and token it gave.
// Kept in profile.json in the data folder, readable and writable by its owner only, since a
// token lets anyone report scores in the player's name.
struct PlayerProfile {
    struct Account {
        std::string id;
        std::string token;
    };

    std::string name;
    std::map<std::string, Account> accounts;

    // The profile in `folder`; a fresh one named `name` when there is none. A file that cannot
    // be read as a profile is moved aside (profile.json.broken), logged and replaced.
    static PlayerProfile Load(const std::filesystem::path& folder, const std::string& name);
    // Writes the profile through a file of its own that replaces the old one whole; false, with
    // an error line, when it cannot.
    bool Save(const std::filesystem::path& folder) const;
};

// The name of the system account that runs the game: its full name when it has one, else its
// login, else "Player".
std::string SystemAccountName();

}  // namespace platform
