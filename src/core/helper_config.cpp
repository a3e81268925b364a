#include <map>
#include <string>

#include "core/config_integer.h"
#include "core/config_limits.h"
#include "core/helper.h"
#include "core/json_text.h"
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

const Json& Member(const Json& object, std::string_view name, std::string_view path) {
    const auto member = object.find(name);
    if (member == object.end()) {
        Fail(PathOf(path, name), "missing");
    }
    return *member;
}

const Json& ObjectMember(const Json& object, std::string_view name, std::string_view path) {
    const Json& member = Member(object, name, path);
    if (!member.is_object()) {
        Fail(PathOf(path, name), std::string(KindOf(member)) + " where an object belongs");
    }
    return member;
}

std::int32_t IntegerMember(const Json& object, std::string_view name, std::string_view path) {
    const ConfigInteger integer = ReadConfigInteger(Member(object, name, path));
    if (!integer.value) {
        Fail(PathOf(path, name), integer.why);
    }
    return *integer.value;
}

// "4x3" or "4X3": four columns, three rows; pieces after a second letter are ignored.
FieldSize FieldSizeMember(const Json& level, std::string_view path) {
    const std::string fieldPath = PathOf(path, "fieldSize");
    const Json& member = Member(level, "fieldSize", path);
    if (!member.is_string()) {
        Fail(fieldPath, std::string(KindOf(member)) + " where a text such as \"4x3\" belongs");
    }
    const std::string_view text = member.get_ref<const std::string&>();
    const std::size_t split = text.find_first_of("xX");
    if (split == std::string_view::npos) {
        Fail(fieldPath, Shown(member) + " has no x or X between the columns and the rows");
    }
    const std::string_view rest = text.substr(split + 1);
    const auto col = ParseDecimal(text.substr(0, split));
    const auto row = ParseDecimal(rest.substr(0, rest.find_first_of("xX")));
    if (!col || !row) {
        Fail(fieldPath, Shown(member) + " is not columns x rows in decimal");
    }
    return {*col, *row};
}

// Adds a record for every member of `levels`, named by its level number, in the file's order.
template <class Record, class Read>
void FillTable(const Json& levels, std::string_view path, std::map<std::int32_t, Record>& table,
               Read read) {
    for (const auto& [name, level] : levels.items()) {
        const std::string levelPath = PathOf(path, name);
        const auto number = ParseDecimal(name);
        if (!number) {
            Fail(levelPath, "the level number \"" + name + "\" is not a decimal integer");
        }
        if (!level.is_object()) {
            Fail(levelPath, std::string(KindOf(level)) + " where a level's object belongs");
        }
        const Record record = read(level, levelPath);
        if (!table.emplace(*number, record).second) {
            Fail(levelPath, "level " + std::to_string(*number) + " is given twice");
        }
    }
}

// Replaces, in the game's object, a present and readable time that the game cannot use.
void CheckTime(Json& game, std::string_view name, std::string_view path,
               std::int32_t (*usable)(std::int32_t, std::string_view)) {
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

// Takes a game's object from the file, with its level time made usable.
Json GameSection(const Json& config, std::string_view name) {
    Json game = ObjectMember(config, name, {});
    CheckTime(game, "startedSeconds", name, UsableSeconds);
    return game;
}

// The level's record; beyond the last level the last one holds.
template <class Record>
Record LevelOf(const std::map<std::int32_t, Record>& table, int level, std::string_view path) {
    const int count = static_cast<int>(table.size());
    const int played = level > count ? count : level;
    const auto entry = table.find(played);
    if (entry == table.end()) {
        Fail(path, "has no level " + std::to_string(played) + " (it holds " +
                       std::to_string(count) + " levels)");
    }
    return entry->second;
}

// A web link of "links"; none is fine (the game then leads nowhere), one that is not a text is
// left out with a warning.
std::string LinkMember(const Json& config, std::string_view name) {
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

}  // namespace

void Helper::InitConfig() {
    LoadConfig(platform::Resources::LoadText(kConfigResource));
}

void Helper::LoadConfig(std::string_view json) {
    Config& state = State();
    state = Config();
    const Json config = ParseJson(json, std::string(kConfigResource));
    if (!config.is_object()) {
        Fail("top level", std::string(KindOf(config)) + " where an object belongs");
    }
    state.dictSurviv = GameSection(config, "survivConfig");
    CheckTime(state.dictSurviv, "minSeconds", "survivConfig", UsableMinSeconds);
    state.dictSpara = GameSection(config, "sparaConfig");
    state.dictSudoku = GameSection(config, "sudokuConfig");
    state.marketLink = LinkMember(config, "market");
    state.moreGamesLink = LinkMember(config, "moreGames");
    state.leaderboardIds = LeaderboardIds(config);

    const Json& survivLevels = ObjectMember(state.dictSurviv, "level", "survivConfig");
    const Json& sparaLevels = ObjectMember(state.dictSpara, "level", "sparaConfig");
    const Json& sudokuLevels = ObjectMember(state.dictSudoku, "level", "sudokuConfig");

    FillTable(sudokuLevels, "sudokuConfig.level", state.dictSudokuLevelConfig,
              [](const Json& level, std::string_view path) {
                  const std::int32_t errorLimit = IntegerMember(level, "errorLimit", path);
                  const std::int32_t excess = IntegerMember(level, "excess", path);
                  return SudokuLevelConfig{UsableErrorLimit(errorLimit, PathOf(path, "errorLimit")),
                                           UsableExcess(excess, PathOf(path, "excess"))};
              });
    FillTable(sparaLevels, "sparaConfig.level", state.dictSparaLevelConfig,
              [](const Json& level, std::string_view path) {
                  const FieldSize fieldSize = FieldSizeMember(level, path);
                  const std::int32_t errorLimit = IntegerMember(level, "errorLimit", path);
                  return SparaLevelConfig{UsableErrorLimit(errorLimit, PathOf(path, "errorLimit")),
                                          UsableFieldSize(fieldSize, PathOf(path, "fieldSize"))};
              });
    FillTable(survivLevels, "survivConfig.level", state.dictSurvivLevelConfig,
              [](const Json& level, std::string_view path) {
                  const std::int32_t thorns = IntegerMember(level, "thorns", path);
                  return SurvivLevelConfig{UsableThorns(thorns, PathOf(path, "thorns"))};
              });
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

int Helper::GetSurvivStartedRowSpeedFromConfig() {
    return IntegerMember(State().dictSurviv, "startedRowSpeed", "survivConfig");
}

int Helper::GetSparaStartedSecondsFromConfig() {
    return IntegerMember(State().dictSpara, "startedSeconds", "sparaConfig");
}

int Helper::GetSudokuStartedSecondsFromConfig() {
    return IntegerMember(State().dictSudoku, "startedSeconds", "sudokuConfig");
}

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
