#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/game_constants.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

constexpr std::string_view kSpara = "spara";
constexpr std::string_view kSurviv = "surviv";
constexpr std::string_view kSudoku = "sudoku";

// The score of a new run, for the games whose runs go through the run operations.
std::optional<int> RunStartScore(std::string_view game) {
    if (game == kSpara) {
        return GameConstants::Spara::Score;
    }
    if (game == kSurviv) {
        return GameConstants::Surviv::Score;
    }
    return std::nullopt;
}

// The share of a level's time spent after which the time bonus is gone.
constexpr int kLastBonusPiece = 8;

// The error bonus by the share of attempts lost: the first row whose share is exceeded counts.
// Above 0.8 the bonus drops straight to 0.05, a fifth of the row below it.
struct DraftBonus {
    float above;
    float coefficient;
};
constexpr std::array<DraftBonus, 9> kDraftBonuses = {{{0.9f, 0.0f},
                                                      {0.8f, 0.05f},
                                                      {0.7f, 0.2f},
                                                      {0.6f, 0.25f},
                                                      {0.5f, 0.3f},
                                                      {0.4f, 0.35f},
                                                      {0.3f, 0.4f},
                                                      {0.2f, 0.45f},
                                                      {0.0f, 0.5f}}};

}  // namespace

void Helper::Game::StartGame(std::string_view game, int& level, int& score, int& startedScore,
                             const std::function<void()>& action) {
    level = GetLevel(game);
    score = GetScore(game);
    if (!GetWin(game)) {
        level = 1;
        score = RunStartScore(game).value_or(score);
    }
    startedScore = score;
    action();
}

void Helper::Game::RestartGame(std::string_view game, int& score, int startedScore,
                               const std::function<void()>& action) {
    score = startedScore;
    if (!GetWin(game)) {
        SetLevel(game, 1);
        if (const std::optional<int> start = RunStartScore(game)) {
            score = *start;
            SetScore(game, *start);
        }
        if (game == kSurviv) {
            SurvivSetStartedSeconds(GetSurvivStartedSecondsFromConfig());
        }
    }
    action();
}

void Helper::Game::CloseGame(std::string_view game, int startedScore,
                             const std::function<void()>& action) {
    SetWin(game, true);
    SetScore(game, startedScore);
    action();
}

void Helper::Game::NextLevel(std::string_view game, int& startedScore, int& levelOut, int levelIn,
                             int score, const std::function<void()>& action) {
    startedScore = score;
    SetScore(game, score);
    levelOut = levelIn + 1;
    SetBestScore(game, score, levelIn + 1);
    SetLevel(game, levelOut);
    action();
}

void Helper::Game::SaveResults(std::string_view game, int score, int level,
                               platform::GameObject& form) {
    SetLevel(game, level + 1);
    SetScore(game, score);
    // The next visit goes on with the level stored, as after leaving during a level.
    SetWin(game, true);
    // The best level is the one just won, where going on records the next one.
    SetBestScore(game, score, level);
    form.SetActive(false);
}

void Helper::Game::SetGameOver(std::string_view game) {
    if (game == kSudoku) {
        SetScore(game, 0);
    }
    SetWin(game, false);
    ResetViewRewardedVideo(game);
    SetLevel(game, 1);
}

int Helper::Game::AddToScore(int score, std::int64_t points) {
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    const std::int64_t sum = std::int64_t{score} + points;
    if (sum < kLowest || sum > kHighest) {
        platform::Log::Warning("A score of " + std::to_string(sum) +
                               " is beyond what the progress keeps; it is held at " +
                               std::to_string(sum < kLowest ? kLowest : kHighest));
        return static_cast<int>(sum < kLowest ? kLowest : kHighest);
    }
    return static_cast<int>(sum);
}

int Helper::Game::GetBonusScoreByTime(int spentTimePiece, int score) {
    if (spentTimePiece > kLastBonusPiece) {
        return 0;
    }
    // The percentage is taken in 64 bits so that a large score cannot wrap into a negative bonus.
    const std::int64_t percentOfScore = (55 - 5 * std::int64_t{spentTimePiece}) * score;
    return static_cast<int>(static_cast<float>(percentOfScore) / 100.0f);
}

int Helper::Game::GetBonusScoreWithoutDrafts(int score, float draftPercent) {
    for (const DraftBonus& row : kDraftBonuses) {
        if (draftPercent > row.above) {
            return static_cast<int>(std::ceil(row.coefficient * static_cast<float>(score)));
        }
    }
    return 0;
}

std::optional<std::string> Helper::Game::GetWordResultByTime(int spentTimePiece) {
    const char* key = "NotBad";
    if (spentTimePiece >= 1 && spentTimePiece <= 5) {
        key = "Perfect";
    } else if (spentTimePiece == 6 || spentTimePiece == 7) {
        key = "Good";
    }
    return LocalizationManager::GetString("levelComplete", key);
}

}  // namespace trio
