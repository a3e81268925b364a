/*
 * Builds a sudoku level by shuffling a valid grid, keeps the result as the solution and frees
 * cells of the copy in play, then scores each drop against that solution. A drop takes two calls:
 * IsSolvablePosition settles score and attempts, and SetMatrixValue, called by the owner for an
 * accepted value, writes the cell and tests for completion. The listener is called synchronously
 * from inside these methods and from the constructor, so it must not destroy the Sudoku or, during
 * construction, call back into it.
 */
#include "games/sudoku/sudoku.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/config_limits.h"
#include "core/game_constants.h"
#include "core/smile.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"

namespace trio {
namespace {

constexpr int kCells = Sudoku::Size * Sudoku::Size;

void CheckInGrid(Position pos) {
    if (pos.row < 0 || pos.row >= Sudoku::Size || pos.column < 0 || pos.column >= Sudoku::Size) {
        throw std::out_of_range("sudoku cell (" + std::to_string(pos.row) + ", " +
                                std::to_string(pos.column) + ") is outside the 4 x 4 grid");
    }
}

std::int32_t& At(Sudoku::Grid& grid, Position pos) {
    CheckInGrid(pos);
    return grid[pos.row][pos.column];
}

std::int32_t At(const Sudoku::Grid& grid, Position pos) {
    CheckInGrid(pos);
    return grid[pos.row][pos.column];
}

void SwapLines(Sudoku::Grid& grid, SwapType type, int a, int b) {
    if (type == SwapType::Row) {
        std::swap(grid[a], grid[b]);
        return;
    }
    for (auto& row : grid) {
        std::swap(row[a], row[b]);
    }
}

}  // namespace

Sudoku::Sudoku(SudokuListener& screen, LevelSettings settings)
    : screen_(screen), settings_(std::move(settings)) {
    bonusForStep_ = GameConstants::SudokuConst::BonusForStep;
    ShuffleSudoku();
    // Copied between the shuffle and the first freed cell; any later, the solution itself would
    // contain free cells.
    solution_ = matrix_;
    CreateRandomField();
    level_ = Helper::Game::GetLevel(GameName);
    DeleteRandomCells(Settings().excess);
    SetAttempts(Settings().errorLimit);
    score_ = Helper::Game::GetScore(GameName);
    screen_.SetScoreValue(score_);
    screen_.SetLevelValue(level_);
}

SudokuLevelConfig Sudoku::Settings() const {
    const int level = Helper::Game::GetLevel(GameName);
    const SudokuLevelConfig config = settings_(level);
    // The configuration mends its own values; these are for settings handed in from elsewhere.
    const std::string path = "sudokuConfig.level." + std::to_string(level) + ".";
    return {UsableErrorLimit(config.errorLimit, path + "errorLimit"),
            UsableExcess(config.excess, path + "excess")};
}

void Sudoku::ShuffleSudoku() {
    for (int swap = 0; swap < ShuffleSwaps; ++swap) {
        const bool bands = platform::Random::Range(0, 2) == 1;
        const auto type = static_cast<SwapType>(platform::Random::Range(0, 2));
        if (bands) {
            ReplaceRegions(type);
        } else {
            const int line = platform::Random::Range(0, Size);
            ReplaceLines(type, line - line % 2);
        }
    }
}

// Swapping the two bands of rows, or of columns, keeps every region whole.
void Sudoku::ReplaceRegions(SwapType type) {
    SwapLines(matrix_, type, 0, 2);
    SwapLines(matrix_, type, 1, 3);
}

// `first` is even: the two lines stay within one band.
void Sudoku::ReplaceLines(SwapType type, int first) {
    SwapLines(matrix_, type, first, first + 1);
}

void Sudoku::CreateRandomField() {
    for (int row = 0; row < Size; ++row) {
        int a = 0;
        int b = 0;
        // Drawn again until the two columns differ, so each row loses exactly two cells and 8 of
        // 16 stay filled before any excess is taken.
        do {
            a = platform::Random::Range(0, Size);
            b = platform::Random::Range(0, Size);
        } while (a == b);
        matrix_[row][a] = FreeCell;
        matrix_[row][b] = FreeCell;
    }
}

void Sudoku::DeleteRandomCells(int excess) {
    for (int freed = 0; freed < excess; ++freed) {
        int cell = 0;
        // Eight filled cells remain when the first excess cell is drawn, so this search can end
        // only while excess is at most 8; at 8 the whole field becomes free.
        do {
            cell = platform::Random::Range(0, kCells);
        } while (IsFree(GetPositionOf(cell)));
        platform::Log::Info("random cell = " + std::to_string(cell));
        SetMatrixValue(cell, FreeCell);
    }
}

bool Sudoku::IsSolvablePosition(const Smile& smile, Position pos) {
    // An emoji kind that SudokuGame does not list comes back as -1, which no solution cell holds,
    // so it is judged as a wrong drop.
    return IsSolvablePosition(pos, screen_.GetEmojiSudokuValue(smile.EmojiType));
}

bool Sudoku::IsSolvablePosition(Position pos, int value) {
    if (At(solution_, pos) == value) {
        LuckyAttempt();
        return true;
    }
    // The level may end here, before the failed step takes its score.
    SetAttempts(attempts_ - 1);
    FailAttempt();
    return false;
}

void Sudoku::LuckyAttempt() {
    // The current step is paid before it grows: from 100, three correct drops earn 100, 150 and
    // 225 and leave a step of 338. A step halved to 50 earns 50 and returns to 100.
    AddBonusScore(bonusForStep_);
    bonusForStep_ = bonusForStep_ >= GameConstants::SudokuConst::BonusForStep
                        ? bonusForStep_ + static_cast<int>(std::ceil(bonusForStep_ * 0.5f))
                        : GameConstants::SudokuConst::BonusForStep;
    screen_.SetScoreValue(score_);
}

void Sudoku::FailAttempt() {
    if (bonusForStep_ <= GameConstants::SudokuConst::BonusForStep) {
        // With a step of 100 and a score of 30, only 30 is taken. Repeated failures bring the step
        // from 100 to 50, 25, 13 and on down to 1, where the rounded-down half is 0.
        const int taken = std::clamp(score_, 0, bonusForStep_);
        AddBonusScore(-taken);
        bonusForStep_ -= static_cast<int>(std::floor(bonusForStep_ * 0.5f));
    } else {
        bonusForStep_ = GameConstants::SudokuConst::BonusForStep;
    }
    screen_.SetScoreValue(score_);
}

void Sudoku::SetMatrixValue(Position pos, int value) {
    At(matrix_, pos) = value;
    CheckSudokuState();
}

void Sudoku::SetMatrixValue(int cellNumber, int value) {
    SetMatrixValue(GetPositionOf(cellNumber), value);
}

void Sudoku::CheckSudokuState() {
    // Runs after every write, freeing ones included; a free cell holds -1 and never matches the
    // solution, so only a full and correct field wins.
    if (matrix_ == solution_) {
        screen_.GameWin();
    }
}

bool Sudoku::IsFree(Position pos) const {
    return At(matrix_, pos) == FreeCell;
}

Position Sudoku::GetPositionOf(int cellNumber) {
    if (cellNumber < 0 || cellNumber >= kCells) {
        throw std::out_of_range("sudoku cell number " + std::to_string(cellNumber) +
                                " is outside 0 to 15");
    }
    return {cellNumber / Size, cellNumber % Size};
}

int Sudoku::GetFailedAttempsCount() const {
    return Settings().errorLimit - attempts_;
}

float Sudoku::GetPercentDraft() const {
    const float percent = static_cast<float>(errors_) / static_cast<float>(Settings().errorLimit);
    std::ostringstream line;
    line << "draftsPerscent = " << percent;
    platform::Log::Info(line.str());
    return percent;
}

void Sudoku::AddBonusScore(int bonusScore) {
    score_ = Helper::Game::AddToScore(score_, bonusScore);
    inLevelScore_ = Helper::Game::AddToScore(inLevelScore_, bonusScore);
}

void Sudoku::SetScore(int score) {
    inLevelScore_ += score - score_;
    score_ = score;
}

void Sudoku::SetStartedScore(int score) {
    SetScore(score);
}

void Sudoku::SetAttempts(int attempts) {
    attempts_ = attempts;
    errors_ = Settings().errorLimit - attempts;
    screen_.SetAttemptsValue(attempts);
    if (attempts_ == 0) {
        screen_.GameOver();
    }
}

}  // namespace trio
