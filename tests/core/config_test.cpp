/*
 * Checks how Helper loads the configuration text and what its getters return afterwards. Most
 * tests take SmallConfig, change one value by JSON pointer, load the dumped text and compare a
 * getter and the captured log. Text that is no JSON object throws a DataError, a damaged section
 * or value is replaced by the shipped one with a warning, and a readable but unplayable value is
 * moved to a usable one with a warning. The loaded values stay in Helper between calls, so a case
 * loads its own text before it reads. The ConfigResource tests go through the resource root
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/helper.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "support/temp_dir.h"

namespace trio {
namespace {

using json = nlohmann::ordered_json;

// Two levels per game, every value usable.
json SmallConfig() {
    // The started seconds differ between the games (40, 60 and 90), so a getter that read another
    // game's section would be noticed.
    return json::parse(R"({
        "survivConfig": {"startedSeconds": 40, "minSeconds": 20, "startedRowSpeed": 400,
                         "level": {"1": {"thorns": 0}, "2": {"thorns": 3}}},
        "sparaConfig": {"startedSeconds": 60,
                        "level": {"1": {"errorLimit": 3, "fieldSize": "3x2"},
                                  "2": {"errorLimit": 4, "fieldSize": "4x4"}}},
        "sudokuConfig": {"startedSeconds": 90,
                         "level": {"1": {"errorLimit": 3, "excess": 0},
                                   "2": {"errorLimit": 4, "excess": 2}}},
        "speedBonus": [50, 45, 40]
    })");
}

// SmallConfig with one value set, at a path such as "/sparaConfig/level/2/fieldSize".
std::string With(const std::string& pointer, const json& value) {
    json config = SmallConfig();
    // Assigning through a pointer adds the last member if it is absent. "/sudokuConfig/level/7"
    // therefore adds a third level, while "/sudokuConfig/level/2" replaces an existing one.
    config[json::json_pointer(pointer)] = value;
    return config.dump();
}

// SmallConfig with one member removed. The pointer is split into the object and the key:
// "/sudokuConfig/level/2/excess" erases "excess" from level 2. For "/sparaConfig" the parent is
// the empty pointer, which stands for the whole document.
std::string Without(const std::string& pointer) {
    json config = SmallConfig();
    const json::json_pointer member(pointer);
    config[member.parent_pointer()].erase(member.back());
    return config.dump();
}

// What loading a configuration throws, or "" when it loads.
std::string LoadError(const std::string& text) {
    // Only DataError is turned into text. An exception of another type leaves this function and
    // fails the calling test.
    try {
        Helper::LoadConfig(text);
    } catch (const platform::DataError& error) {
        // The text comes from a string, yet the error must still name the resource that the
        // configuration belongs to.
        EXPECT_EQ(error.ResourcePath(), "Configs/config");
        return error.what();
    }
    return "";
}

// The capture lasts for the whole test. Tests that count lines case by case open a further capture
// inside their loop, so that each count starts from nothing.
class ConfigTest : public testing::Test {
  protected:
    platform::LogCapture log_;
};

TEST_F(ConfigTest, ReadsEachGamesValuesAndLevels) {
    Helper::LoadConfig(SmallConfig().dump());

    EXPECT_EQ(Helper::GetSurvivStartedSecondsFromConfig(), 40);
    EXPECT_EQ(Helper::GetSurvivMinSecondsFromConfig(), 20);
    EXPECT_EQ(Helper::GetSurvivStartedRowSpeedFromConfig(), 400);
    EXPECT_EQ(Helper::GetSparaStartedSecondsFromConfig(), 60);
    EXPECT_EQ(Helper::GetSudokuStartedSecondsFromConfig(), 90);
    // The level structs list the error limit first: {4, 2} is four errors and an excess of 2, and
    // {3, {3, 2}} below is three errors on 3 columns by 2 rows.
    EXPECT_EQ(Helper::GetSudokuLevelConfig(2), (SudokuLevelConfig{4, 2}));
    EXPECT_EQ(Helper::GetSparaLevelConfig(1), (SparaLevelConfig{3, {3, 2}}));
    EXPECT_EQ(Helper::GetSurvivLevelConfig(2), (SurvivLevelConfig{3}));
    // A complete configuration with usable values loads without a single log line, so a line in
    // the other tests comes from the value they changed.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ConfigTest, LevelsBeyondTheTablePlayAsTheLastOne) {
    json config = SmallConfig();
    // The remainders keep the values within what the loader accepts, 0 to 8 for excess and 0 to 10
    // for thorns, so no level is altered on loading.
    for (int level = 1; level <= 20; ++level) {
        const std::string name = std::to_string(level);
        config["sudokuConfig"]["level"][name] = {{"errorLimit", 3}, {"excess", level % 9}};
        config["sparaConfig"]["level"][name] = {{"errorLimit", level}, {"fieldSize", "4x4"}};
        config["survivConfig"]["level"][name] = {{"thorns", level % 11}};
    }
    Helper::LoadConfig(config.dump());

    EXPECT_EQ(Helper::GetSudokuLevelConfig(35), Helper::GetSudokuLevelConfig(20));
    // Level 20 holds 20 % 9 = 2, whereas a value worked out for level 35 itself would be 35 % 9 =
    // 8.
    EXPECT_EQ(Helper::GetSudokuLevelConfig(35).excess, 2);
    EXPECT_EQ(Helper::GetSparaLevelConfig(35).errorLimit, 20);
    // Level 21 falls back to level 20, which holds 20 % 11 = 9. Level 19 is inside the table and
    // keeps its own 19 % 11 = 8.
    EXPECT_EQ(Helper::GetSurvivLevelConfig(21).thorns, 9);
    EXPECT_EQ(Helper::GetSurvivLevelConfig(19).thorns, 8);
}

// Columns come first, so "3X4" is 3 columns by 4 rows. Spaces around the numbers are accepted, and
// in "3x4x9" the part from the second x on is ignored. The largest board here, 5 x 6, has exactly
// the 30 places allowed, so none of them is cut.
TEST_F(ConfigTest, FieldSizeIsColumnsThenRowsSplitAtSmallOrCapitalX) {
    const struct {
        const char* text;
        FieldSize size;
    } cases[] = {
        {"4x3", {4, 3}}, {"4X3", {4, 3}}, {"3X4", {3, 4}}, {" 5 x 6 ", {5, 6}}, {"3x4x9", {3, 4}},
    };
    for (const auto& [text, size] : cases) {
        Helper::LoadConfig(With("/sparaConfig/level/2/fieldSize", text));
        EXPECT_EQ(Helper::GetSparaLevelConfig(2).fieldSize, size) << text;
    }
}

// A half goes to the even neighbour: 45.5 gives 46, but 44.5 gives 44 and -1.5 gives -2. Text may
// carry spaces and a sign. The last row is the largest 32-bit integer, which still has to pass.
TEST_F(ConfigTest, IntegersMayBeFractionsRoundedHalfToEvenOrDecimalText) {
    const struct {
        json value;
        int read;
    } cases[] = {
        {45.5, 46}, {44.5, 44}, {44.49, 44},   {-0.5, 0},    {-1.5, -2},
        {45, 45},   {"45", 45}, {" +45 ", 45}, {"-45", -45}, {2147483647, 2147483647},
    };
    // The row speed suits this table because zero and negative numbers come back as read, whereas
    // started seconds below 1 would be raised to 1.
    for (const auto& [value, read] : cases) {
        Helper::LoadConfig(With("/survivConfig/startedRowSpeed", value));
        EXPECT_EQ(Helper::GetSurvivStartedRowSpeedFromConfig(), read) << value;
    }
    // The same conversion must hold in another section, and inside a level for a number given as
    // text.
    Helper::LoadConfig(With("/sudokuConfig/startedSeconds", 45.5));
    EXPECT_EQ(Helper::GetSudokuStartedSecondsFromConfig(), 46);
    Helper::LoadConfig(With("/sudokuConfig/startedSeconds", 44.5));
    EXPECT_EQ(Helper::GetSudokuStartedSecondsFromConfig(), 44);
    Helper::LoadConfig(With("/sudokuConfig/level/1/excess", "3"));
    EXPECT_EQ(Helper::GetSudokuLevelConfig(1).excess, 3);
}

// Byte positions count from 1. In the second row, byte 31 is the brace after the trailing comma;
// in the third, byte 22 is the last digit of the number that overflows. "[]" is valid JSON, so its
// message names the top level instead of a byte.
TEST_F(ConfigTest, AFileThatIsNotAJsonObjectStopsLoadingNamingThePlace) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "Configs/config: byte 1: not JSON"},
        {R"({"survivConfig": {"level": {},}})",
         "Configs/config: byte 31: not JSON: parse error at line 1, column 31"},
        {R"({"survivConfig": 1e999})", "Configs/config: byte 22: not JSON: number overflow"},
        {"{\"sparaConfig\": \"\xff\"}", "Configs/config: byte 18: not JSON"},
        {"[]", "Configs/config: top level: an array where an object belongs"},
    };
    for (const auto& [text, message] : cases) {
        // The expected text may stand anywhere in the error. A load that succeeds yields "", in
        // which no message is found, so it fails here as well.
        EXPECT_NE(LoadError(text).find(message), std::string::npos)
            << "loading " << text << "\n threw " << LoadError(text) << "\n instead of " << message;
    }
}

// The configuration the game ships with, as the file beside the game holds it.
json ShippedFile() {
    // Read from disk and parsed here, not through Helper, so the expected values don't depend on
    // the loader being tested. Taking them from the file also means that a change to the shipped
    // numbers needs no change in the tests that use them.
    return json::parse(
        testing_support::ReadFile(platform::Resources::DefaultRoot() / "Configs/config.json"));
}

// Damage is met at the smallest level that contains it: a missing section brings in the shipped
// section, a missing level table the shipped levels, and a missing value just that value. A level
// whose name is unusable, repeated or beyond the table is left out instead.
TEST_F(ConfigTest, ADamagedSectionOrValueIsReplacedByTheShippedOneWithAWarning) {
    const json shipped = ShippedFile();
    // The document is const, so unlike in With a lookup cannot add a member to it.
    const auto shippedInt = [&](const char* pointer) {
        return shipped[json::json_pointer(pointer)].get<int>();
    };
    // `line` is a part of the one expected warning, and `read` and `used` show what the game then
    // gets. Some rows read a neighbour of the damaged value to show that it was kept: a field size
    // of "44" leaves the error limit at 4. Where a level is left out, the small table still
    // answers: level 7 plays as level 2, with an excess of 2, and "01" does not displace level 1,
    // whose limit stays 3. std::stoi stops at the x, so it yields the columns of a shipped size.
    const struct {
        std::string text;
        std::string line;
        std::function<int()> read;
        int used;
    } cases[] = {
        {Without("/sparaConfig"), "Configs/config: sparaConfig: missing; using the shipped section",
         [] { return Helper::GetSparaLevelConfig(20).fieldSize.col; },
         std::stoi(shipped["sparaConfig"]["level"]["20"]["fieldSize"].get<std::string>())},
        {With("/sudokuConfig", "level"),
         "sudokuConfig: a string where an object belongs; using the shipped section",
         Helper::GetSudokuStartedSecondsFromConfig, shippedInt("/sudokuConfig/startedSeconds")},
        {Without("/sparaConfig/level"), "sparaConfig.level: missing; using the shipped levels",
         [] { return Helper::GetSparaLevelConfig(9).errorLimit; },
         shippedInt("/sparaConfig/level/9/errorLimit")},
        {With("/survivConfig/level", json::array()),
         "survivConfig.level: an array where an object belongs; using the shipped levels",
         [] { return Helper::GetSurvivLevelConfig(20).thorns; },
         shippedInt("/survivConfig/level/20/thorns")},
        {With("/survivConfig/level", json::object()),
         "survivConfig.level: holds no level; using the shipped levels",
         [] { return Helper::GetSurvivLevelConfig(20).thorns; },
         shippedInt("/survivConfig/level/20/thorns")},
        {With("/sudokuConfig/level/2", 5),
         "sudokuConfig.level.2: a number where a level's object belongs; using the shipped level",
         [] { return Helper::GetSudokuLevelConfig(2).errorLimit; },
         shippedInt("/sudokuConfig/level/2/errorLimit")},
        {With("/sudokuConfig/level/3000000000", json{{"errorLimit", 1}, {"excess", 0}}),
         "sudokuConfig.level.3000000000: the level number \"3000000000\" is not a decimal",
         [] { return Helper::GetSudokuLevelConfig(3).excess; }, 2},
        {With("/sudokuConfig/level/7", json{{"errorLimit", 1}, {"excess", 0}}),
         "sudokuConfig.level.7: level 7 is beyond the 3 levels of the table; left out",
         [] { return Helper::GetSudokuLevelConfig(7).excess; }, 2},
        {Without("/sudokuConfig/level/2/excess"), "sudokuConfig.level.2.excess: missing; using",
         [] { return Helper::GetSudokuLevelConfig(2).excess; },
         shippedInt("/sudokuConfig/level/2/excess")},
        {Without("/survivConfig/minSeconds"), "survivConfig.minSeconds: missing; using",
         Helper::GetSurvivMinSecondsFromConfig, shippedInt("/survivConfig/minSeconds")},
        {With("/sparaConfig/level/2/fieldSize", "44"),
         "sparaConfig.level.2.fieldSize: \"44\" has no x or X between the columns and the rows; "
         "using the shipped " +
             shipped["sparaConfig"]["level"]["2"]["fieldSize"].get<std::string>(),
         [] { return Helper::GetSparaLevelConfig(2).errorLimit; }, 4},
        {With("/sparaConfig/level/2/fieldSize", "x4"), "fieldSize: \"x4\" is not columns x rows",
         [] { return Helper::GetSparaLevelConfig(2).fieldSize.col; },
         std::stoi(shipped["sparaConfig"]["level"]["2"]["fieldSize"].get<std::string>())},
        {With("/sparaConfig/level/2/fieldSize", 44), "fieldSize: a number where a text",
         [] { return Helper::GetSparaLevelConfig(1).fieldSize.col; }, 3},
        {With("/sudokuConfig/level/2/errorLimit", true),
         "sudokuConfig.level.2.errorLimit: a boolean is not an integer; using the shipped",
         [] { return Helper::GetSudokuLevelConfig(2).errorLimit; },
         shippedInt("/sudokuConfig/level/2/errorLimit")},
        {With("/sudokuConfig/level/2/errorLimit", "3.5"), "\"3.5\" is not a decimal integer",
         [] { return Helper::GetSudokuLevelConfig(2).excess; }, 2},
        {With("/survivConfig/startedRowSpeed", "NaN"),
         "survivConfig.startedRowSpeed: \"NaN\" is not a decimal integer; using the shipped",
         Helper::GetSurvivStartedRowSpeedFromConfig, shippedInt("/survivConfig/startedRowSpeed")},
        {With("/survivConfig/startedSeconds", 1e23), "does not fit in 32 bits; using the shipped",
         Helper::GetSurvivStartedSecondsFromConfig, shippedInt("/survivConfig/startedSeconds")},
        {With("/survivConfig/level/2/thorns", 2147483648), "2147483648 does not fit in 32 bits",
         [] { return Helper::GetSurvivLevelConfig(2).thorns; },
         shippedInt("/survivConfig/level/2/thorns")},
        {With("/survivConfig/level/2/thorns", "99999999999"), "is not a decimal integer",
         [] { return Helper::GetSurvivLevelConfig(1).thorns; }, 0},
        {With("/sudokuConfig/level/first", json{{"errorLimit", 1}, {"excess", 0}}),
         "sudokuConfig.level.first: the level number \"first\" is not a decimal integer from 1; "
         "left out",
         [] { return Helper::GetSudokuLevelConfig(3).excess; }, 2},
        {With("/sudokuConfig/level/01", json{{"errorLimit", 1}, {"excess", 0}}),
         "sudokuConfig.level.01: level 1 is given twice; left out",
         [] { return Helper::GetSudokuLevelConfig(1).errorLimit; }, 3},
    };
    for (const auto& [text, line, read, used] : cases) {
        SCOPED_TRACE(line);
        platform::LogCapture log;
        // Loading has to come before read(), which sees whatever was loaded last. An empty result
        // means that the damage did not stop loading.
        EXPECT_EQ(LoadError(text), "");
        EXPECT_EQ(read(), used);
        EXPECT_TRUE(log.ErrorLines().empty());
        // An assertion, because the next line indexes the first warning. The exact count also
        // shows that one damaged spot isn't reported twice.
        ASSERT_EQ(log.WarningLines().size(), 1u) << testing::PrintToString(log.WarningLines());
        EXPECT_NE(log.WarningLines()[0].find(line), std::string::npos) << log.WarningLines()[0];
    }
}

// Combines several kinds of damage in one file. In sudoku, "x" is no level number and 2 is absent,
// so the gap is filled from the shipped table while 1 and 3 stay as given. In survival the sole
// entry is "0", which is no level, so nothing remains and the whole shipped table is used.
TEST_F(ConfigTest, ALevelLeftOutIsTakenFromTheShippedTableAndSoIsATableLeftEmpty) {
    const json shipped = ShippedFile();
    json config = SmallConfig();
    config["sudokuConfig"]["level"] = json::parse(
        R"({"1": {"errorLimit": 3, "excess": 1}, "x": {}, "3": {"errorLimit": 5, "excess": 3}})");
    config["survivConfig"]["level"] = json::parse(R"({"0": {"thorns": 2}})");
    platform::LogCapture log;
    Helper::LoadConfig(config.dump());

    EXPECT_EQ(Helper::GetSudokuLevelConfig(1), (SudokuLevelConfig{3, 1}));
    EXPECT_EQ(Helper::GetSudokuLevelConfig(2).excess,
              shipped["sudokuConfig"]["level"]["2"]["excess"].get<int>());
    // Level 3 is the last of the resulting table, so level 9 plays as it does, with the file's own
    // values and not those of a shipped level 9.
    EXPECT_EQ(Helper::GetSudokuLevelConfig(9), (SudokuLevelConfig{5, 3}));
    EXPECT_EQ(Helper::GetSurvivLevelConfig(20).thorns,
              shipped["survivConfig"]["level"]["20"]["thorns"].get<int>());
    // Contains is used here instead of a count of lines, since this file gives several warnings.
    EXPECT_TRUE(log.Contains("sudokuConfig.level.x: the level number \"x\""));
    EXPECT_TRUE(log.Contains("sudokuConfig.level.2: missing; using the shipped level"));
    EXPECT_TRUE(log.Contains("survivConfig.level: no level is left; using the shipped levels"));
    EXPECT_TRUE(log.ErrorLines().empty());
}

// "4-4" has no x, so the field size alone is replaced. The values checked are those of the other
// games, the other level and the error limit beside the bad size.
TEST_F(ConfigTest, OneBadValueLeavesEveryOtherAsTheFileGivesIt) {
    Helper::LoadConfig(With("/sparaConfig/level/2/fieldSize", "4-4"));

    EXPECT_EQ(Helper::GetSurvivStartedSecondsFromConfig(), 40);
    EXPECT_EQ(Helper::GetSudokuLevelConfig(2), (SudokuLevelConfig{4, 2}));
    EXPECT_EQ(Helper::GetSparaLevelConfig(2).errorLimit, 4);
    EXPECT_EQ(Helper::GetSparaLevelConfig(1), (SparaLevelConfig{3, {3, 2}}));
    EXPECT_EQ(Helper::GetSurvivLevelConfig(2), (SurvivLevelConfig{3}));
}

// Levels above the table fall back to the last one, but there is no such fallback below 1. The
// configuration loads normally, and the error comes from the getter.
TEST_F(ConfigTest, LevelsBelowOneAreNoLevelsOfTheTable) {
    Helper::LoadConfig(SmallConfig().dump());
    // Caught by hand so that the full message can be compared; EXPECT_THROW would check just the
    // type. The failure line is reached only if the getter returns.
    try {
        Helper::GetSudokuLevelConfig(0);
        ADD_FAILURE() << "no error for level 0";
    } catch (const platform::DataError& error) {
        EXPECT_STREQ(error.what(),
                     "Configs/config: sudokuConfig.level: has no level 0 (it holds 2 levels)");
    }
}

// These values can be read but not played, so they move to the nearest usable number instead of
// giving way to the shipped one: 11 thorns become 10, an excess of -1 becomes 0, and minimum
// seconds of 3 become 5. Conversion comes first: 0.4 is rounded to 0 and the text "-5" becomes -5,
// and then both are raised to 1.
TEST_F(ConfigTest, UnusableValuesAreReplacedWithOneWarningLineEach) {
    const struct {
        const char* pointer;
        json value;
        std::function<int()> read;
        int used;
        const char* line;
    } cases[] = {
        {"/sudokuConfig/startedSeconds", 0, Helper::GetSudokuStartedSecondsFromConfig, 1,
         "sudokuConfig.startedSeconds: 0 seconds leave no time to play; using 1"},
        {"/sparaConfig/startedSeconds", "-5", Helper::GetSparaStartedSecondsFromConfig, 1,
         "sparaConfig.startedSeconds: -5 seconds"},
        {"/survivConfig/startedSeconds", 0.4, Helper::GetSurvivStartedSecondsFromConfig, 1,
         "survivConfig.startedSeconds: 0 seconds"},
        {"/survivConfig/minSeconds", 3, Helper::GetSurvivMinSecondsFromConfig, 5,
         "survivConfig.minSeconds: 3 would let the survival time"},
        {"/sudokuConfig/level/2/errorLimit", 0,
         [] { return Helper::GetSudokuLevelConfig(2).errorLimit; }, 1,
         "sudokuConfig.level.2.errorLimit: 0 leaves a level no mistake"},
        {"/sparaConfig/level/2/errorLimit", -1,
         [] { return Helper::GetSparaLevelConfig(2).errorLimit; }, 1,
         "sparaConfig.level.2.errorLimit: -1 leaves"},
        {"/sudokuConfig/level/2/excess", 9, [] { return Helper::GetSudokuLevelConfig(2).excess; },
         8, "sudokuConfig.level.2.excess: 9 cells are more than the 8"},
        {"/sudokuConfig/level/2/excess", -1, [] { return Helper::GetSudokuLevelConfig(2).excess; },
         0, "sudokuConfig.level.2.excess: -1 cells cannot be freed; using 0"},
        {"/survivConfig/level/2/thorns", 11, [] { return Helper::GetSurvivLevelConfig(2).thorns; },
         10, "survivConfig.level.2.thorns: 11 thorns are more than the 10 slots"},
        {"/survivConfig/level/2/thorns", -2, [] { return Helper::GetSurvivLevelConfig(2).thorns; },
         0, "survivConfig.level.2.thorns: -2 thorns cannot be placed; using 0"},
    };
    for (const auto& [pointer, value, read, used, line] : cases) {
        platform::LogCapture log;
        Helper::LoadConfig(With(pointer, value));
        EXPECT_EQ(read(), used) << pointer;
        EXPECT_TRUE(log.ErrorLines().empty()) << "the game goes on: " << pointer;
        ASSERT_EQ(log.WarningLines().size(), 1u) << pointer;
        // Position 0 means that the warning must begin with this text, so the resource and the
        // full path of the value have to come first.
        EXPECT_EQ(log.WarningLines()[0].find(std::string("Configs/config: ") + line), 0u)
            << log.WarningLines()[0];
    }
}

// Each side is first raised to at least 1, so 0x4 becomes 1x4. A board above 30 places keeps its
// columns, up to 30, and loses rows: 6x6 gets 30 / 6 = 5 rows, 5x7 gets 30 / 5 = 6, and 40x2
// becomes 30 columns with 30 / 30 = 1 row. A single place grows to 1x2. "5X7" is reported as 5x7
// because the warning is written from the numbers read, not from the text.
TEST_F(ConfigTest, PairsBoardsWithoutAPairOrBeyondThirtyPlacesAreCut) {
    const struct {
        const char* text;
        FieldSize used;
        const char* why;
    } cases[] = {
        {"6x6", {6, 5}, "6x6 has 36 places, more than the 30 that 15 emoji kinds fill; using 6x5"},
        {"5X7", {5, 6}, "5x7 has 35 places"},
        {"40x2", {30, 1}, "40x2 has 80 places"},
        {"1x1", {1, 2}, "1x1 has no room for a pair; using 1x2"},
        {"0x4", {1, 4}, "0x4 needs at least one column and one row; using 1x4"},
        {"3x-2", {3, 1}, "3x-2 needs at least one column and one row; using 3x1"},
    };
    for (const auto& [text, used, why] : cases) {
        platform::LogCapture log;
        Helper::LoadConfig(With("/sparaConfig/level/2/fieldSize", text));
        EXPECT_EQ(Helper::GetSparaLevelConfig(2).fieldSize, used) << text;
        EXPECT_TRUE(log.ErrorLines().empty()) << text;
        // A size that breaks a limit in both directions, such as 40x2, must still give a single
        // warning.
        ASSERT_EQ(log.WarningLines().size(), 1u) << text;
        EXPECT_EQ(log.WarningLines()[0].find(
                      std::string("Configs/config: sparaConfig.level.2.fieldSize: ") + why),
                  0u)
            << log.WarningLines()[0];
    }
}

// The configuration the game ships with.
class ConfigResource : public testing::Test {
  protected:
    void SetUp() override { platform::Resources::SetRoot(platform::Resources::DefaultRoot()); }
    // The root is shared by the whole process, so a test that moved it would otherwise leave later
    // tests looking in the wrong folder.
    void TearDown() override { platform::Resources::SetRoot(previous_); }

    // Initialised when the fixture is constructed, before SetUp changes the root, so it holds the
    // root to go back to.
    std::filesystem::path previous_ = platform::Resources::Root();
};

// An absent file is not treated like a damaged one: no shipped values step in, and the error is a
// ResourceError, not a DataError.
TEST_F(ConfigResource, MissingResourceStopsLoading) {
    platform::Resources::SetRoot(std::filesystem::temp_directory_path() / "no-such-resources");
    EXPECT_THROW(Helper::InitConfig(), platform::ResourceError);
}

TEST_F(ConfigResource, ShippedLevelsGrowGentlyWithinWhatTheGamesCanPlay) {
    platform::LogCapture log;
    Helper::InitConfig();
    // Silence shows that no value was replaced or cut, so the getters below return what the file
    // itself says.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});

    // Parsed separately because the getters would hide a short table: with 15 levels, asking for
    // level 20 would simply return level 15. The number of levels is therefore taken from the raw
    // file.
    const json file = json::parse(platform::Resources::LoadText("Configs/config"));
    EXPECT_TRUE(file.contains("speedBonus"));
    const int levels = 20;
    for (const char* game : {"survivConfig", "sparaConfig", "sudokuConfig"}) {
        EXPECT_GE(file[game]["level"].size(), std::size_t(levels)) << game;
    }
    EXPECT_GE(Helper::GetSudokuStartedSecondsFromConfig(), 60);
    EXPECT_GE(Helper::GetSparaStartedSecondsFromConfig(), 60);
    EXPECT_GT(Helper::GetSurvivMinSecondsFromConfig(), 15);
    EXPECT_GT(Helper::GetSurvivStartedSecondsFromConfig(), Helper::GetSurvivMinSecondsFromConfig());

    // The first and last levels are fixed at both ends of the scale: excess runs from 0 to 8 and
    // thorns from 0 to 10, the largest values that the loader leaves as they are.
    EXPECT_EQ(Helper::GetSudokuLevelConfig(1).excess, 0);
    EXPECT_EQ(Helper::GetSudokuLevelConfig(levels).excess, 8);
    EXPECT_EQ(Helper::GetSparaLevelConfig(1).fieldSize.col, 3);
    EXPECT_EQ(Helper::GetSparaLevelConfig(levels).fieldSize.col, 5);
    EXPECT_EQ(Helper::GetSurvivLevelConfig(1).thorns, 0);
    EXPECT_EQ(Helper::GetSurvivLevelConfig(levels).thorns, 10);
    auto places = [](int level) {
        const FieldSize size = Helper::GetSparaLevelConfig(level).fieldSize;
        return size.col * size.row;
    };
    // Starts at 2 because each level is compared with the one before it, and level 0 would throw.
    for (int level = 2; level <= levels; ++level) {
        SCOPED_TRACE(level);
        const SudokuLevelConfig sudoku = Helper::GetSudokuLevelConfig(level);
        const SudokuLevelConfig sudokuBefore = Helper::GetSudokuLevelConfig(level - 1);
        // Together with the next check this allows a step of 0 or 1. The 19 steps from level 1 to
        // 20 leave room for the rise of 8; the thorns below follow the same rule and rise by 10.
        EXPECT_LE(sudoku.excess - sudokuBefore.excess, 1);
        EXPECT_GE(sudoku.excess, sudokuBefore.excess);
        EXPECT_GE(sudoku.errorLimit, sudokuBefore.errorLimit);
        const int thorns = Helper::GetSurvivLevelConfig(level).thorns;
        const int thornsBefore = Helper::GetSurvivLevelConfig(level - 1).thorns;
        EXPECT_GE(thorns, thornsBefore);
        EXPECT_LE(thorns - thornsBefore, 1);
        EXPECT_GE(places(level), places(level - 1));
        // Cards are matched in pairs, so an odd number of places would leave one without a
        // partner.
        EXPECT_EQ(places(level) % 2, 0);
        const FieldSize size = Helper::GetSparaLevelConfig(level).fieldSize;
        EXPECT_GE(size.col, 3);
        EXPECT_LE(size.col, 5);
    }
}

}  // namespace
}  // namespace trio
