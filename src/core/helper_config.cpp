#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "core/config_integer.h"
#include "core/config_limits.h"
#include "core/helper.h"
#include "core/json_text.h"
#include "core/shipped_config.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

// What InitConfig read: each game's object as it stands in the file, and its level table.
struct Config {
    Json dictSurviv = Json::object();
    Json dictSpara = Json::object();
    Json dictSudoku = Json::object();
    std::map<std::int32_t, SudokuLevelConfig> dictSudokuLevelConfig;
    std::map<std::int32_t, SparaLevelConfig> dictSparaLevelConfig;
    std::map<std::int32_t, SurvivLevelConfig> dictSurvivLevelConfig;
    // The game's page in the market and the studio's page of games.
    std::string marketLink;
    std::string moreGamesLink;
    // The leaderboard of each game on the games-services platform, by game name.
    std::map<std::string, std::string, std::less<>> leaderboardIds;
};

// Built on first use and shared by LoadConfig and the getters. LoadConfig assigns into this same
// object, so a reference to it stays valid across a reload while its contents change.
Config& State() {
    static Config config;
    return config;
}

[[noreturn]] void Fail(std::string_view path, std::string_view what) {
    throw platform::DataError(std::string(kConfigResource), path, what);
}

std::string PathOf(std::string_view path, std::string_view member) {
    return path.empty() ? std::string(member) : std::string(path) + "." + std::string(member);
}

// Takes the shipped value, or fails where there is none: the shipped copy itself is read
// strictly.
template <class Value>
Value Replaced(std::string_view path, const std::string& why, const std::optional<Value>& shipped,
               std::string_view written) {
    if (!shipped) {
        Fail(path, why);
    }
    platform::Log::Warning(std::string(kConfigResource) + ": " + std::string(path) + ": " + why +
                           "; using the shipped " + std::string(written));
    return *shipped;
}

std::int32_t IntegerMember(const Json& object, std::string_view name, std::string_view path,
                           std::optional<std::int32_t> shipped = std::nullopt) {
    const auto member = object.find(name);
    const ConfigInteger integer = member == object.end() ? ConfigInteger{std::nullopt, "missing"}
                                                         : ReadConfigInteger(*member);
    if (integer.value) {
        return *integer.value;
    }
    return Replaced(PathOf(path, name), integer.why, shipped,
                    shipped ? std::to_string(*shipped) : "");
}

// "4x3" or "4X3": four columns, three rows; pieces after a second letter are ignored.
std::optional<FieldSize> ReadFieldSize(const Json& level, std::string& why) {
    const auto member = level.find("fieldSize");
    if (member == level.end()) {
        why = "missing";
        return std::nullopt;
    }
    if (!member->is_string()) {
        why = std::string(KindOf(*member)) + " where a text such as \"4x3\" belongs";
        return std::nullopt;
    }
    const std::string_view text = member->get_ref<const std::string&>();
    const std::size_t split = text.find_first_of("xX");
    if (split == std::string_view::npos) {
        why = Shown(*member) + " has no x or X between the columns and the rows";
        return std::nullopt;
    }
    const std::string_view rest = text.substr(split + 1);
    const auto col = ParseDecimal(text.substr(0, split));
    const auto row = ParseDecimal(rest.substr(0, rest.find_first_of("xX")));
    if (!col || !row) {
        why = Shown(*member) + " is not columns x rows in decimal";
        return std::nullopt;
    }
    return FieldSize{*col, *row};
}

FieldSize FieldSizeMember(const Json& level, std::string_view path,
                          std::optional<FieldSize> shipped) {
    std::string why;
    if (const auto size = ReadFieldSize(level, why)) {
        return *size;
    }
    return Replaced(
        PathOf(path, "fieldSize"), why, shipped,
        shipped ? std::to_string(shipped->col) + "x" + std::to_string(shipped->row) : "");
}

// A field of a shipped record, when there is one to fall back on.
template <class Record, class Field>
std::optional<Field> FieldOf(const std::optional<Record>& record, Field Record::*field) {
    return record ? std::optional<Field>((*record).*field) : std::nullopt;
}

// The record of a level; beyond the last level the last one holds. None for a level below 1
// or in a gap of the table.
template <class Record>
std::optional<Record> FindLevel(const std::map<std::int32_t, Record>& table, int level) {
    const int count = static_cast<int>(table.size());
    const auto entry = table.find(level > count ? count : level);
    return entry == table.end() ? std::nullopt : std::optional<Record>(entry->second);
}

template <class Record>
Record LevelOf(const std::map<std::int32_t, Record>& table, int level, std::string_view path) {
    if (const auto record = FindLevel(table, level)) {
        return *record;
    }
    const int played = std::min(level, static_cast<int>(table.size()));
    Fail(path, "has no level " + std::to_string(played) + " (it holds " +
                   std::to_string(table.size()) + " levels)");
}

// Fills the table from every member of `levels`, named by its level number, in the file's
// order. With a shipped table to fall back on, a level that cannot be read is left out or
// takes the shipped values, and every level from 1 to the last is there afterwards.
template <class Record, class Read>
void FillTable(const Json& levels, std::string_view path, std::map<std::int32_t, Record>& table,
               const std::map<std::int32_t, Record>* shipped, Read read) {
    // Levels run from 1 to the number of them; one beyond could never be played.
    const auto count = static_cast<std::int64_t>(levels.size());
    for (const auto& [name, level] : levels.items()) {
        const std::string levelPath = PathOf(path, name);
        const auto number = ParseDecimal(name);
        std::string why;
        if (!number || *number < 1) {
            why = "the level number \"" + name + "\" is not a decimal integer from 1";
        } else if (*number > count) {
            why = "level " + std::to_string(*number) + " is beyond the " + std::to_string(count) +
                  " levels of the table";
        } else if (table.contains(*number)) {
            why = "level " + std::to_string(*number) + " is given twice";
        }
        if (!why.empty()) {
            if (!shipped) {
                Fail(levelPath, why);
            }
            platform::Log::Warning(std::string(kConfigResource) + ": " + levelPath + ": " + why +
                                   "; left out");
            continue;
        }
        const std::optional<Record> fallback =
            shipped ? FindLevel(*shipped, *number) : std::nullopt;
        if (!level.is_object()) {
            table.emplace(
                *number,
                Replaced(levelPath, std::string(KindOf(level)) + " where a level's object belongs",
                         fallback, "level"));
            continue;
        }
        table.emplace(*number, read(level, levelPath, fallback));
    }
    if (!shipped) {
        return;
    }
    if (table.empty()) {
        platform::Log::Warning(std::string(kConfigResource) + ": " + std::string(path) +
                               ": no level is left; using the shipped levels");
        table = *shipped;
        return;
    }
    for (std::int32_t number = 1; number < table.rbegin()->first; ++number) {
        if (!table.contains(number)) {
            table.emplace(number, Replaced(PathOf(path, std::to_string(number)), "missing",
                                           FindLevel(*shipped, number), "level"));
        }
    }
}

// Replaces, in the game's object, a readable time that the game cannot use.
void CheckTime(Json& game, std::string_view name, std::string_view path,
               std::int32_t (*usable)(std::int32_t, std::string_view)) {
    // An absent time is skipped here, and one that does not read as an integer is left as it is;
    // IntegerMember throws for either when a getter asks for it.
    const auto member = game.find(name);
    if (member == game.end()) {
        return;
    }
    if (const auto seconds = ReadConfigInteger(*member).value) {
        const std::int32_t replacement = usable(*seconds, PathOf(path, name));
        if (replacement != *seconds) {
            *member = replacement;
        }
    }
}

// A game's object from the file, or the shipped one when the file's is missing or no object;
// every value the game reads from it is a usable integer afterwards.
Json GameSection(const Json& config, std::string_view name,
                 std::initializer_list<std::string_view> values, const Json* shipped) {
    const auto member = config.find(name);
    if (member == config.end() || !member->is_object()) {
        return Replaced(name,
                        member == config.end()
                            ? std::string("missing")
                            : std::string(KindOf(*member)) + " where an object belongs",
                        shipped ? std::optional<Json>(*shipped) : std::nullopt, "section");
    }
    Json game = *member;
    for (const std::string_view value : values) {
        game[std::string(value)] = IntegerMember(
            game, value, name,
            shipped ? std::optional((*shipped)[std::string(value)].get<std::int32_t>())
                    : std::nullopt);
    }
    CheckTime(game, "startedSeconds", name, UsableSeconds);
    return game;
}

// The level table of a game's object, or the shipped one when it is missing, no object or
// empty.
const Json& LevelTable(const Json& game, std::string_view path, const Json* shipped) {
    const auto member = game.find("level");
    std::string why;
    if (member == game.end()) {
        why = "missing";
    } else if (!member->is_object()) {
        why = std::string(KindOf(*member)) + " where an object belongs";
    } else if (member->empty() && shipped) {
        why = "holds no level";
    } else {
        return *member;
    }
    const std::string levelPath = PathOf(path, "level");
    if (!shipped) {
        Fail(levelPath, why);
    }
    platform::Log::Warning(std::string(kConfigResource) + ": " + levelPath + ": " + why +
                           "; using the shipped levels");
    return (*shipped)["level"];
}

// A web link of "links"; none is fine (the game then leads nowhere), one that is not a text is
// left out with a warning.
std::string LinkMember(const Json& config, std::string_view name) {
    // A missing "links", or one that is not an object, gives an empty link without a warning; only
    // a link of the wrong type is logged.
    const auto links = config.find("links");
    if (links == config.end() || !links->is_object()) {
        return {};
    }
    const auto link = links->find(name);
    if (link == links->end()) {
        return {};
    }
    if (!link->is_string()) {
        platform::Log::Warning(std::string(kConfigResource) + ": " + PathOf("links", name) + ": " +
                               std::string(KindOf(*link)) + " where a link belongs; left out");
        return {};
    }
    return link->get<std::string>();
}

// The "leaderboards" object, game name to leaderboard id; a game it leaves out, or names with
// something other than a text, keeps its own name as its id.
std::map<std::string, std::string, std::less<>> LeaderboardIds(const Json& config) {
    std::map<std::string, std::string, std::less<>> ids;
    const auto section = config.find("leaderboards");
    if (section == config.end()) {
        return ids;
    }
    if (!section->is_object()) {
        platform::Log::Warning(std::string(kConfigResource) +
                               ": leaderboards: " + std::string(KindOf(*section)) +
                               " where an object belongs; the games' names are their ids");
        return ids;
    }
    for (const auto& [game, id] : section->items()) {
        if (id.is_string() && !id.get<std::string>().empty()) {
            ids[game] = id.get<std::string>();
        } else {
            platform::Log::Warning(std::string(kConfigResource) + ": " +
                                   PathOf("leaderboards", game) +
                                   ": not a leaderboard id; the game's name is its id");
        }
    }
    return ids;
}

// Reads a configuration; with the shipped one to fall back on, every value that cannot be read
// is replaced by the shipped one, with a warning, else it fails at the first.
Config ReadConfig(const Json& config, const Config* shipped) {
    if (!config.is_object()) {
        Fail("top level", std::string(KindOf(config)) + " where an object belongs");
    }
    Config read;
    read.dictSurviv =
        GameSection(config, "survivConfig", {"startedSeconds", "minSeconds", "startedRowSpeed"},
                    shipped ? &shipped->dictSurviv : nullptr);
    CheckTime(read.dictSurviv, "minSeconds", "survivConfig", UsableMinSeconds);
    read.dictSpara = GameSection(config, "sparaConfig", {"startedSeconds"},
                                 shipped ? &shipped->dictSpara : nullptr);
    read.dictSudoku = GameSection(config, "sudokuConfig", {"startedSeconds"},
                                  shipped ? &shipped->dictSudoku : nullptr);
    read.marketLink = LinkMember(config, "market");
    read.moreGamesLink = LinkMember(config, "moreGames");
    read.leaderboardIds = LeaderboardIds(config);

    const Json& survivLevels =
        LevelTable(read.dictSurviv, "survivConfig", shipped ? &shipped->dictSurviv : nullptr);
    const Json& sparaLevels =
        LevelTable(read.dictSpara, "sparaConfig", shipped ? &shipped->dictSpara : nullptr);
    const Json& sudokuLevels =
        LevelTable(read.dictSudoku, "sudokuConfig", shipped ? &shipped->dictSudoku : nullptr);

    FillTable(sudokuLevels, "sudokuConfig.level", read.dictSudokuLevelConfig,
              shipped ? &shipped->dictSudokuLevelConfig : nullptr,
              [](const Json& level, std::string_view path,
                 const std::optional<SudokuLevelConfig>& fallback) {
                  const std::int32_t errorLimit = IntegerMember(
                      level, "errorLimit", path, FieldOf(fallback, &SudokuLevelConfig::errorLimit));
                  const std::int32_t excess = IntegerMember(
                      level, "excess", path, FieldOf(fallback, &SudokuLevelConfig::excess));
                  return SudokuLevelConfig{UsableErrorLimit(errorLimit, PathOf(path, "errorLimit")),
                                           UsableExcess(excess, PathOf(path, "excess"))};
              });
    FillTable(sparaLevels, "sparaConfig.level", read.dictSparaLevelConfig,
              shipped ? &shipped->dictSparaLevelConfig : nullptr,
              [](const Json& level, std::string_view path,
                 const std::optional<SparaLevelConfig>& fallback) {
                  const FieldSize fieldSize =
                      FieldSizeMember(level, path, FieldOf(fallback, &SparaLevelConfig::fieldSize));
                  const std::int32_t errorLimit = IntegerMember(
                      level, "errorLimit", path, FieldOf(fallback, &SparaLevelConfig::errorLimit));
                  return SparaLevelConfig{UsableErrorLimit(errorLimit, PathOf(path, "errorLimit")),
                                          UsableFieldSize(fieldSize, PathOf(path, "fieldSize"))};
              });
    FillTable(survivLevels, "survivConfig.level", read.dictSurvivLevelConfig,
              shipped ? &shipped->dictSurvivLevelConfig : nullptr,
              [](const Json& level, std::string_view path,
                 const std::optional<SurvivLevelConfig>& fallback) {
                  const std::int32_t thorns = IntegerMember(
                      level, "thorns", path, FieldOf(fallback, &SurvivLevelConfig::thorns));
                  return SurvivLevelConfig{UsableThorns(thorns, PathOf(path, "thorns"))};
              });
    return read;
}

// The configuration the game was built with, compiled in and read strictly.
const Config& Shipped() {
    static const Config shipped = ReadConfig(
        ParseJson(kShippedConfig, "the shipped " + std::string(kConfigResource)), nullptr);
    return shipped;
}

}  // namespace

// The text is loaded before LoadConfig runs, so a missing resource leaves the previous
// configuration in place.
void Helper::InitConfig() {
    LoadConfig(platform::Resources::LoadText(kConfigResource));
}

void Helper::LoadConfig(std::string_view json) {
    State() = ReadConfig(ParseJson(json, std::string(kConfigResource)), &Shipped());
}

SudokuLevelConfig Helper::GetSudokuLevelConfig(int level) {
    return LevelOf(State().dictSudokuLevelConfig, level, "sudokuConfig.level");
}

SparaLevelConfig Helper::GetSparaLevelConfig(int level) {
    return LevelOf(State().dictSparaLevelConfig, level, "sparaConfig.level");
}

SurvivLevelConfig Helper::GetSurvivLevelConfig(int level) {
    return LevelOf(State().dictSurvivLevelConfig, level, "survivConfig.level");
}

int Helper::GetSurvivStartedSecondsFromConfig() {
    return IntegerMember(State().dictSurviv, "startedSeconds", "survivConfig");
}

int Helper::GetSurvivMinSecondsFromConfig() {
    return IntegerMember(State().dictSurviv, "minSeconds", "survivConfig");
}

// Unlike the two times, this value is not corrected at load, so it comes back as the file gives
// it.
int Helper::GetSurvivStartedRowSpeedFromConfig() {
    return IntegerMember(State().dictSurviv, "startedRowSpeed", "survivConfig");
}

int Helper::GetSparaStartedSecondsFromConfig() {
    return IntegerMember(State().dictSpara, "startedSeconds", "sparaConfig");
}

int Helper::GetSudokuStartedSecondsFromConfig() {
    return IntegerMember(State().dictSudoku, "startedSeconds", "sudokuConfig");
}

// Refers to the string inside the static state: a later LoadConfig changes what the caller sees,
// so copy it to keep it.
const std::string& Helper::GetMarketLink() {
    return State().marketLink;
}

const std::string& Helper::GetMoreGamesLink() {
    return State().moreGamesLink;
}

std::string Helper::GetLeaderboardId(std::string_view game) {
    const auto& ids = State().leaderboardIds;
    const auto found = ids.find(game);
    return found != ids.end() ? found->second : std::string(game);
}

}  // namespace trio
