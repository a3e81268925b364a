#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

// The bounds of a request to the scores server, kept alike by the server and the game.
inline constexpr std::size_t kMaxBodyBytes = 4096;
inline constexpr std::size_t kMaxNameCodePoints = 32;
inline constexpr std::int64_t kMaxScore = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kMaxTopLimit = 100;
// The leaderboards of a server that is not told others: the game's own names.
inline constexpr const char* kDefaultBoards[] = {"sudoku", "spara", "surviv"};

// The error of a player's row that is not there, which tells it from an unknown board.
inline constexpr const char* kNoScoreError = "the player has no score here";

// The name as a leaderboard shows it: valid UTF-8 without control characters, spaces trimmed
// at both ends, 1 to kMaxNameCodePoints code points; none when it cannot be one.
std::optional<std::string> PlayerNameOf(std::string_view name);

}  // namespace scores
