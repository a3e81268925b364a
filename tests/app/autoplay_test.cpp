/*
 * Runs the whole game headless with its autoplay bot and judges the bot by what it leaves behind:
 * a log line per level, a summary on standard output and the exit status. RunBot does one run in a
 * data directory of its own and hands the captured log to LevelLines, whose records the tests then
 * check. One test swaps in resources with a shortened countdown to force losses, and the last
 * checks the command line alone, without a run.
 */
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/options.h"
#include "core/messanger.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using testing_support::TempDir;

// One level's line of the bot's log.
struct LevelLine {
    std::string game;
    int level = 0;
    bool won = false;
    std::string choice;
    std::map<std::string, int> stored;
};

// Keeps the lines that match the bot's format from end to end and skips the rest of the log. For
// example "Autoplay: pairs level 2 won, score 40, 3.5 s, then next; stored: spara_level=3
// balance=12" gives game pairs, level 2, won, choice next and two stored values. A reworded log
// line would be skipped silently, so the tests check the number of levels first.
std::vector<LevelLine> LevelLines(const std::vector<std::string>& lines) {
    static const std::regex kLine(
        R"(Autoplay: (\w+) level (\d+) (won|lost), score \d+, [\d.]+ s, then ([a-z ]+); stored:(.*))");
    static const std::regex kStored(R"((\w+)=(-?\d+))");
    std::vector<LevelLine> levels;
    for (const std::string& line : lines) {
        std::smatch match;
        if (!std::regex_match(line, match, kLine)) {
            continue;
        }
        LevelLine level{match[1], std::stoi(match[2]), match[3] == "won", match[4], {}};
        const std::string stored = match[5];
        for (std::sregex_iterator it(stored.begin(), stored.end(), kStored), end; it != end; ++it) {
            level.stored[(*it)[1]] = std::stoi((*it)[2]);
        }
        levels.push_back(level);
    }
    return levels;
}

struct BotRun {
    int status = 0;
    std::vector<LevelLine> levels;
    std::string summary;
};

// The fixed seed and a data directory made for this call keep one run from depending on another.
BotRun RunBot(const std::string& game, int levels,
              const std::optional<std::filesystem::path>& resources = std::nullopt) {
    TempDir dir;
    Options options;
    options.resources = resources;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.path();
    options.autoplay = game;
    options.levels = levels;
    BotRun run;
    platform::LogCapture log;
    testing::internal::CaptureStdout();
    run.status = RunGame(options, BuildGameScene);
    run.summary = testing::internal::GetCapturedStdout();
    run.levels = LevelLines(log.Lines());
    // A mismatch here is recorded without stopping, so the caller still gets its run, but an error
    // logged during the run fails the test.
    EXPECT_EQ(log.ErrorLines(), std::vector<std::string>());
    // The messenger is static and outlives the run, so it is emptied before another run in this
    // process.
    trio::Messanger::Clear();
    return run;
}

TEST(Autoplay, PlaysEveryGameFromTheLobbyAndWinsLevelsInEach) {
    // Six levels over three games make two a game, so index 1 below is the last level of the first
    // game.
    const BotRun run = RunBot("all", 6);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.levels.size(), 6u);
    std::map<std::string, int> won;
    for (const LevelLine& level : run.levels) {
        won[level.game] += level.won ? 1 : 0;
        // What a won level leads to is in the store once the bot has gone on.
        const std::string prefix = level.game == "pairs"      ? "spara"
                                   : level.game == "survival" ? "surviv"
                                                              : "sudoku";
        // Only a win followed by "next" is checked: after level 3 the stored level must be 4. A
        // missing key makes at() throw, which fails the test as well.
        if (level.won && level.choice == "next") {
            EXPECT_EQ(level.stored.at(prefix + "_level"), level.level + 1) << level.game;
        }
        EXPECT_GE(level.stored.contains("balance") ? level.stored.at("balance") : 0, 0);
    }
    // A game that was never played reads as 0 here and fails the check.
    EXPECT_GE(won["sudoku"], 1);
    EXPECT_GE(won["pairs"], 1);
    EXPECT_GE(won["survival"], 1);
    // Each game's share ends by leaving it, which the last line of each game says.
    EXPECT_EQ(run.levels[1].choice, run.levels[1].won ? "save and exit" : "another game");
    EXPECT_NE(run.summary.find("all: 6 levels played"), std::string::npos) << run.summary;
}

TEST(Autoplay, WinsNineSudokuLevelsOfTenFromTheFieldInSight) {
    const BotRun run = RunBot("sudoku", 10);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.levels.size(), 10u);
    int won = 0;
    for (const LevelLine& level : run.levels) {
        won += level.won ? 1 : 0;
    }
    EXPECT_GE(won, 9);
}

// The game's resources with the survival countdown cut to five seconds, which no level survives.
std::filesystem::path SurvivalWithNoTime(const TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path root = dir / "resources";
    fs::create_directories(root / "Configs");
    for (const auto& entry : fs::directory_iterator(platform::Resources::DefaultRoot())) {
        // Configs is made as a real folder and not a link, so that the changed file lands in the
        // temporary directory and not among the game's own resources.
        if (entry.path().filename() != "Configs") {
            fs::create_symlink(entry.path(), root / entry.path().filename());
        }
    }
    for (const auto& entry :
         fs::directory_iterator(platform::Resources::DefaultRoot() / "Configs")) {
        // A link to config.json would make the write below go through to the original file.
        if (entry.path().filename() != "config.json") {
            fs::create_symlink(entry.path(), root / "Configs" / entry.path().filename());
        }
    }
    std::ifstream original(platform::Resources::DefaultRoot() / "Configs" / "config.json");
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(original);
    config["survivConfig"]["startedSeconds"] = 5;
    config["survivConfig"]["minSeconds"] = 5;
    std::ofstream(root / "Configs" / "config.json") << config.dump();
    return root;
}

TEST(Autoplay, AfterALossSavesWithKeysWhileTheBalanceCoversThePriceThenRestarts) {
    // This directory holds the changed resources and must outlive the run.
    TempDir dir;
    const BotRun run = RunBot("survival", 6, SurvivalWithNoTime(dir));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.levels.size(), 6u);
    std::vector<std::string> choices;
    for (const LevelLine& level : run.levels) {
        EXPECT_FALSE(level.won);
        EXPECT_EQ(level.level, 1);
        choices.push_back(level.choice);
        if (level.choice == "save with keys") {
            EXPECT_GE(level.stored.at("balance"), 0);
        }
    }
    // The keys a fresh game gives buy the first saves; with none left the level starts over,
    // and the last level of the bot's share leaves for the game selection.
    EXPECT_EQ(choices.front(), "save with keys");
    EXPECT_NE(std::find(choices.begin(), choices.end(), "restart"), choices.end());
    EXPECT_EQ(choices.back(), "another game");
}

TEST(AutoplayOptions, NameAGameAndALevelCount) {
    const Options options = ParseOptions({"--autoplay", "pairs", "--levels", "7"});
    EXPECT_EQ(options.autoplay, "pairs");
    EXPECT_EQ(options.levels, 7);
    EXPECT_EQ(ParseOptions({"--autoplay", "all"}).levels, 10);
    // In turn: no game, an unknown game, a count of zero, a count that is no number, and a bot
    // together with a script.
    const std::vector<std::vector<std::string>> refused = {
        {"--autoplay"},
        {"--autoplay", "chess"},
        {"--autoplay", "all", "--levels", "0"},
        {"--levels", "many"},
        {"--autoplay", "sudoku", "--script", "run.script"},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(arguments.back());
        EXPECT_THROW(ParseOptions(arguments), UsageError);
    }
}

}  // namespace
}  // namespace app
