/*
 * Checks the rules of the sudoku board without a scene, using a listener that records each call
 * the board makes to its screen. Boards are drawn from a seeded generator, with level settings
 * either passed in or read from a config and an in-memory progress store. The fixture finds a
 * board's solution by probing a second board of the same seed, so the generator has to be seeded
 * again right before each board is built. Judging a drop and writing its value are separate calls,
 * which lets tests drop on one cell repeatedly.
 */
#include "games/sudoku/sudoku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/progress_store.h"
#include "core/smile.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/store/key_value_store.h"

namespace trio {
namespace {

// The pinned grid further down belongs to this seed, so changing one means changing the other.
constexpr int kSeed = 20240611;

// The screen as the board sees it: every call, in order, as a line.
class ScreenLog : public SudokuListener {
  public:
    void SetAttemptsValue(int attempts) override { calls.push_back("attempts " + Num(attempts)); }
    void SetScoreValue(int score) override { calls.push_back("score " + Num(score)); }
    void SetLevelValue(int level) override { calls.push_back("level " + Num(level)); }
    void GameOver() override {
        calls.push_back("over");
        // Keeps the score as it stands during the call, which shows whether the board reports the
        // loss before or after deducting points.
        if (board != nullptr) {
            scoreAtGameOver = board->Score();
        }
    }
    void GameWin() override { calls.push_back("win"); }
    // Only Lol is in play, as value 3; any other emoji gets -1, which matches no cell value.
    int GetEmojiSudokuValue(Emoji emoji) const override { return emoji == Emoji::Lol ? 3 : -1; }

    static std::string Num(int value) { return std::to_string(value); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    // Not owned, and null until a test sets it: the board needs its listener first, so calls made
    // during construction find no board here.
    const Sudoku* board = nullptr;
    std::optional<int> scoreAtGameOver;
};

// Level settings handed to the board directly, the same for every level.
Sudoku::LevelSettings Fixed(int errorLimit, int excess) {
    // The level number is ignored, so a test's limits hold whatever level is stored.
    return [=](int) { return SudokuLevelConfig{errorLimit, excess}; };
}

int FreeCells(const Sudoku& board) {
    int free = 0;
    for (const auto& row : board.Matrix()) {
        free += static_cast<int>(std::count(row.begin(), row.end(), Sudoku::FreeCell));
    }
    return free;
}

// Expects a full grid: a repeated value makes a set too small, and a free cell brings in a value
// outside 0 to 3.
bool IsValidSudoku(const Sudoku::Grid& grid) {
    for (int i = 0; i < Sudoku::Size; ++i) {
        std::set<int> row, column, region;
        for (int j = 0; j < Sudoku::Size; ++j) {
            row.insert(grid[i][j]);
            column.insert(grid[j][i]);
            // Here i picks the region and j the cell within it. For i = 3 and j = 2 the row is 2 +
            // 1 = 3 and the column 2 + 0 = 2.
            region.insert(grid[i / 2 * 2 + j / 2][i % 2 * 2 + j % 2]);
        }
        const std::set<int> all = {0, 1, 2, 3};
        if (row != all || column != all || region != all) {
            return false;
        }
    }
    return true;
}

// A fresh install whose level 1 has 3 attempts and no excess cells and level 2 has 4 attempts
// and 8 excess cells; the stored sudoku level and score are set by each test.
class SudokuBoard : public testing::Test {
  protected:
    void SetUp() override {
        // The store is a member of the fixture, so TearDown detaches it before it is destroyed.
        ProgressStore::Use(&store_);
        Helper::LoadConfig(R"({"survivConfig": {"startedSeconds": 45, "level": {}},
                               "sparaConfig": {"level": {}},
                               "sudokuConfig": {"level": {"1": {"errorLimit": 3, "excess": 0},
                                                          "2": {"errorLimit": 4, "excess": 8}}}})");
    }
    void TearDown() override { ProgressStore::Use(nullptr); }

    // Has to run before the board is built, since the board takes its level and starting score at
    // construction.
    void Store(int level, int score) {
        Helper::Game::SetLevel("sudoku", level);
        Helper::Game::SetScore("sudoku", score);
    }

    // The solution of the board that `seed` builds, found by trying every value on a copy of it
    // with attempts to spare.
    static Sudoku::Grid SolutionOf(int seed) {
        platform::Random::Seed(seed);
        ScreenLog screen;
        // Each of the 16 cells has three wrong values, so probing costs 48 attempts at most and a
        // limit of 100 never ends the level.
        Sudoku probe(screen, Fixed(100, 0));
        Sudoku::Grid solution{};
        for (int cell = 0; cell < 16; ++cell) {
            const Position pos = Sudoku::GetPositionOf(cell);
            for (int value = 0; value < Sudoku::Size; ++value) {
                // Judging leaves the matrix untouched and works on given cells too, so all 16
                // cells can be probed and the accepted value kept.
                if (probe.IsSolvablePosition(pos, value)) {
                    solution[pos.row][pos.column] = value;
                }
            }
        }
        return solution;
    }

    // A board from `seed`, with its solution at hand.
    Sudoku Build(int seed, ScreenLog& screen, Sudoku::LevelSettings settings) {
        solution_ = SolutionOf(seed);
        // The probe has used up draws from the generator, so it is seeded again to make this board
        // match solution_.
        platform::Random::Seed(seed);
        return Sudoku(screen, std::move(settings));
    }

    // Judges only, against the solution of the board built last; nothing is written to the cell. A
    // wrong drop uses the next value, with 3 wrapping to 0.
    bool Drop(Sudoku& board, Position pos, bool correct) {
        const int value = solution_[pos.row][pos.column];
        return board.IsSolvablePosition(pos, correct ? value : (value + 1) % Sudoku::Size);
    }

    platform::KeyValueStore store_{platform::KeyValueStore::kInMemory};
    Sudoku::Grid solution_{};
};

TEST_F(SudokuBoard, EveryBoardIsAValidSudokuWhoseGivenCellsAreItsSolutions) {
    for (int seed = 1; seed <= 40; ++seed) {
        const Sudoku::Grid solution = SolutionOf(seed);
        EXPECT_TRUE(IsValidSudoku(solution)) << "seed " << seed;
        platform::Random::Seed(seed);
        ScreenLog screen;
        const Sudoku board(screen, Fixed(3, 0));
        for (int cell = 0; cell < 16; ++cell) {
            const Position pos = Sudoku::GetPositionOf(cell);
            const int shown = board.Matrix()[pos.row][pos.column];
            // A given cell may show only its solution value; a free one shows FreeCell.
            EXPECT_TRUE(shown == Sudoku::FreeCell || shown == solution[pos.row][pos.column])
                << "seed " << seed << ", cell " << cell;
        }
    }
}

TEST_F(SudokuBoard, TheShuffleReachesBoardsOtherThanTheBaseGrid) {
    std::set<Sudoku::Grid> solutions;
    for (int seed = 1; seed <= 40; ++seed) {
        solutions.insert(SolutionOf(seed));
    }
    // Different seeds may lead to the same grid, so the bound is well below 40.
    EXPECT_GT(solutions.size(), 10u);
}

TEST_F(SudokuBoard, ASeedBuildsTheSameBoardEveryTime) {
    // Board values of one seed, pinned so that a change to the order of the draws shows.
    const Sudoku::Grid expected = {
        {{-1, -1, 1, 0}, {-1, 1, 3, -1}, {-1, 0, 2, -1}, {1, -1, 0, -1}}};
    // The second run shows that the seed alone decides the board, with nothing carried over from
    // the first.
    for (int run = 0; run < 2; ++run) {
        platform::Random::Seed(kSeed);
        ScreenLog screen;
        const Sudoku board(screen, Fixed(3, 0));
        EXPECT_EQ(board.Matrix(), expected) << "run " << run;
    }
}

TEST_F(SudokuBoard, ExcessCellsAreFreedBeyondTheTwoOfEveryRow) {
    struct Case {
        int excess;
        int free;
    };
    // Two free cells in each of four rows make 8, and the excess is added to that: 3 gives 11 and
    // 8 empties the grid.
    for (const Case c : {Case{0, 8}, Case{3, 11}, Case{8, 16}}) {
        for (int seed = 1; seed <= 20; ++seed) {
            platform::Random::Seed(seed);
            ScreenLog screen;
            const Sudoku board(screen, Fixed(3, c.excess));
            EXPECT_EQ(FreeCells(board), c.free) << "excess " << c.excess << ", seed " << seed;
            for (const auto& row : board.Matrix()) {
                EXPECT_GE(std::count(row.begin(), row.end(), Sudoku::FreeCell), 2);
            }
        }
    }
}

TEST_F(SudokuBoard, ABoardPlaysTheStoredLevelsSettingsAndShowsAttemptsScoreAndLevel) {
    Store(2, 250);
    ScreenLog screen;
    // Without settings of its own the board reads the loaded config: stored level 2 gives 4
    // attempts and 8 + 8 = 16 free cells.
    const Sudoku board(screen);
    EXPECT_EQ(FreeCells(board), 16);
    EXPECT_EQ(board.Level(), 2);
    EXPECT_EQ(board.Score(), 250);
    EXPECT_EQ(board.InLevelScore(), 0);
    EXPECT_EQ(board.Attempts(), 4);
    EXPECT_EQ(board.GetFailedAttempsCount(), 0);
    EXPECT_FALSE(board.SmilesOnPositions);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"attempts 4", "score 250", "level 2"}));
}

TEST_F(SudokuBoard, SettingsTheBoardCannotPlayAreLoggedAndPlayedAsTheNearestItCan) {
    struct Case {
        int errorLimit;
        int excess;
        int attempts;
        int free;
    };
    // Attempts are raised to at least 1 and the excess is held between 0 and 8, so -1 plays as 0
    // with 8 free cells, while 9 and 15 play as 8 with 16.
    for (const Case c : {Case{0, 9, 1, 16}, Case{-2, -1, 1, 8}, Case{2, 15, 2, 16}}) {
        // A fresh capture for each case, so every bad setting has to log a warning of its own.
        platform::LogCapture log;
        ScreenLog screen;
        const Sudoku board(screen, Fixed(c.errorLimit, c.excess));
        EXPECT_EQ(board.Attempts(), c.attempts) << "errorLimit " << c.errorLimit;
        EXPECT_EQ(FreeCells(board), c.free) << "excess " << c.excess;
        EXPECT_EQ(screen.Count("over"), 0);
        EXPECT_FALSE(log.WarningLines().empty());
    }
}

TEST_F(SudokuBoard, TheStepGrowsByHalfOnCorrectDropsAndHalvesOnWrongOnes) {
    Store(1, 1000);
    ScreenLog screen;
    // The table holds 15 wrong drops, so a limit of 20 keeps the level running to its end.
    Sudoku board = Build(kSeed, screen, Fixed(20, 0));
    struct Step {
        bool correct;
        int gain;
    };
    // From a fresh level's step of 100 to the smallest step, which a wrong drop keeps.
    const std::vector<Step> steps = {{true, 100},   {true, 150},   {true, 225},  {false, 0},
                                     {false, -100}, {false, -50},  {false, -25}, {false, -13},
                                     {true, 7},     {false, -100}, {false, -50}, {false, -25},
                                     {false, -13},  {false, -7},   {false, -4},  {false, -2},
                                     {false, -1},   {false, -1},   {false, -1}};
    int score = 1000;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(Drop(board, {0, 0}, steps[i].correct), steps[i].correct);
        score += steps[i].gain;
        EXPECT_EQ(board.Score(), score) << "drop " << i;
        EXPECT_EQ(board.InLevelScore(), score - 1000) << "drop " << i;
    }
}

TEST_F(SudokuBoard, AWrongDropTakesNoMoreThanTheScoreAndStillHalvesTheStep) {
    Store(1, 30);
    ScreenLog screen;
    Sudoku board = Build(kSeed, screen, Fixed(3, 0));
    EXPECT_FALSE(Drop(board, {1, 1}, false));
    EXPECT_EQ(board.Score(), 0);
    EXPECT_EQ(board.InLevelScore(), -30);
    EXPECT_EQ(screen.calls.back(), "score 0");
    // Lifts the score from 0 to 100, enough for the next loss to show in full: a step of 50 leaves
    // 50, an unhalved one would leave 0.
    board.AddBonusScore(100);
    EXPECT_FALSE(Drop(board, {1, 1}, false));
    EXPECT_EQ(board.Score(), 50) << "the step was not halved to 50";
}

TEST_F(SudokuBoard, ARightDropOnTheHighestScoreTheProgressKeepsStaysThere) {
    // The largest 32-bit signed value, so adding the first step of 100 must stop at the limit
    // instead of overflowing.
    Store(1, 2'147'483'647);
    ScreenLog screen;
    Sudoku board = Build(kSeed, screen, Fixed(3, 0));
    EXPECT_TRUE(Drop(board, {1, 1}, true));
    EXPECT_EQ(board.Score(), 2'147'483'647);
}

TEST_F(SudokuBoard, TheLastAttemptEndsTheLevelBeforeItsScoreIsTaken) {
    Store(1, 500);
    ScreenLog screen;
    Sudoku board = Build(kSeed, screen, Fixed(3, 0));
    // Set only now, so the listener can read the score at the moment the loss is reported.
    screen.board = &board;
    // Drops the calls made during construction, leaving only those caused by the drops.
    screen.calls.clear();
    Drop(board, {2, 3}, false);
    Drop(board, {2, 3}, false);
    EXPECT_EQ(screen.Count("over"), 0);
    EXPECT_EQ(board.GetFailedAttempsCount(), 2);

    Drop(board, {2, 3}, false);
    EXPECT_EQ(screen.Count("over"), 1);
    // The third loss of 25 is not yet taken when the game-over call arrives, so the listener sees
    // 350 and the board ends at 325.
    EXPECT_EQ(screen.scoreAtGameOver, 500 - 100 - 50);
    EXPECT_EQ(board.Score(), 500 - 100 - 50 - 25);
    EXPECT_EQ(board.Attempts(), 0);
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"attempts 2", "score 400", "attempts 1", "score 350",
                                        "attempts 0", "over", "score 325"}));
}

TEST_F(SudokuBoard, TheShareOfErrorsRunsFromNoneToAllAttempts) {
    Store(1, 0);
    ScreenLog screen;
    Sudoku board = Build(kSeed, screen, Fixed(4, 0));
    platform::LogCapture log;
    EXPECT_FLOAT_EQ(board.GetPercentDraft(), 0.0f);
    Drop(board, {0, 0}, false);
    EXPECT_FLOAT_EQ(board.GetPercentDraft(), 0.25f);
    EXPECT_TRUE(log.Contains("draftsPerscent = 0.25"));
    // With no attempts left out of 4 the share is 4 / 4; after the single error above it was 1 /
    // 4.
    board.SetAttempts(0);
    EXPECT_FLOAT_EQ(board.GetPercentDraft(), 1.0f);
}

TEST_F(SudokuBoard, TheLevelIsWonExactlyWhenTheLastFreeCellIsWrittenCorrectly) {
    Store(1, 0);
    ScreenLog screen;
    // Four excess cells on top of the usual 8 leave 12 to fill.
    Sudoku board = Build(kSeed, screen, Fixed(3, 4));
    std::vector<Position> free;
    for (int cell = 0; cell < 16; ++cell) {
        if (board.IsFree(Sudoku::GetPositionOf(cell))) {
            free.push_back(Sudoku::GetPositionOf(cell));
        }
    }
    ASSERT_EQ(free.size(), 12u);
    for (const Position pos : free) {
        EXPECT_EQ(screen.Count("win"), 0);
        const int value = solution_[pos.row][pos.column];
        ASSERT_TRUE(board.IsSolvablePosition(pos, value));
        EXPECT_TRUE(board.IsFree(pos)) << "judging wrote the cell";
        // Writing the value is what can win the level; the accepted judgement before it changes
        // neither the cell nor the win count.
        board.SetMatrixValue(pos, value);
        EXPECT_FALSE(board.IsFree(pos));
    }
    EXPECT_EQ(screen.Count("win"), 1);
    // The solution came from a probe without excess cells, so freeing more cells must not change
    // the grid underneath.
    EXPECT_EQ(board.Matrix(), solution_);
}

TEST_F(SudokuBoard, AnEmojiIsJudgedByItsScreenValueAndOneNotInPlayIsWrong) {
    Store(1, 0);
    ScreenLog screen;
    Sudoku board = Build(kSeed, screen, Fixed(3, 0));
    Position lol{};
    for (int cell = 0; cell < 16; ++cell) {
        const Position pos = Sudoku::GetPositionOf(cell);
        if (solution_[pos.row][pos.column] == 3) {
            // Any cell whose solution is 3 will do, since the listener gives Lol that value; the
            // last one found is kept.
            lol = pos;
        }
    }
    Smile smile;
    smile.EmojiType = Emoji::Lol;
    EXPECT_TRUE(board.IsSolvablePosition(smile, lol));
    smile.EmojiType = Emoji::Wink;
    // Wink maps to -1, so it is refused like any wrong value and costs one of the three attempts.
    EXPECT_FALSE(board.IsSolvablePosition(smile, lol));
    EXPECT_EQ(board.Attempts(), 2);
}

TEST_F(SudokuBoard, ScoreSettersMoveTheLevelsScoreByAsMuch) {
    Store(1, 200);
    ScreenLog screen;
    Sudoku board(screen, Fixed(3, 0));
    board.SetScore(260);
    EXPECT_EQ(board.InLevelScore(), 60);
    // The level's score is still counted from the stored 200, so a score of 150 reads as -50, and
    // the bonus of 70 then brings it to 20.
    board.SetStartedScore(150);
    EXPECT_EQ(board.InLevelScore(), -50);
    board.AddBonusScore(70);
    EXPECT_EQ(board.Score(), 220);
    EXPECT_EQ(board.InLevelScore(), 20);
}

TEST_F(SudokuBoard, CellsOutsideTheGridThrow) {
    ScreenLog screen;
    Sudoku board(screen, Fixed(3, 0));
    EXPECT_THROW(board.IsFree({4, 0}), std::out_of_range);
    EXPECT_THROW(board.IsSolvablePosition({0, -1}, 0), std::out_of_range);
    // This overload takes a cell number; 16 is the first one past the grid.
    EXPECT_THROW(board.SetMatrixValue(16, 0), std::out_of_range);
    EXPECT_THROW(Sudoku::GetPositionOf(-1), std::out_of_range);
    // The rejected drop threw before it could cost an attempt.
    EXPECT_EQ(board.Attempts(), 3);
}

TEST(SudokuCellNumbers, RunRowByRow) {
    EXPECT_EQ(Sudoku::GetPositionOf(0), (Position{0, 0}));
    // Cell 6 is 1 * 4 + 2, hence row 1 and column 2.
    EXPECT_EQ(Sudoku::GetPositionOf(6), (Position{1, 2}));
    EXPECT_EQ(Sudoku::GetPositionOf(15), (Position{3, 3}));
}

}  // namespace
}  // namespace trio
