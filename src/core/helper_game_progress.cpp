/*
 * Keeps each game's progress as integers in the key-value store, with one key per value and game
 * plus two keys of survival's own. Getters supply a default when nothing is stored, so a new
 * player needs no set-up step. The run operations of Helper::Game, such as StartGame and
 * SetGameOver, are built on these accessors and keep no copy between calls.
 */
#include <algorithm>
#include <cmath>

#include "core/game_constants.h"
#include "core/helper.h"
#include "core/progress_keys.h"

namespace trio {
namespace {

using progress::Prefixed;
using progress::Store;
using progress::Suffixed;

// These strings become part of the stored keys, so changing one cuts players off from the values
// already saved under it.
constexpr std::string_view kLevel = "_level";
constexpr std::string_view kScore = "_score";
constexpr std::string_view kBestScore = "_best_score";
constexpr std::string_view kBestLevel = "_best_level";
constexpr std::string_view kWin = "_win";
constexpr std::string_view kWinSeries = "_win_series";
constexpr std::string_view kSaveLevelWithKeys = "saveLevelWithKeys_";
constexpr std::string_view kViewRewardedVideo = "ViewRewardedVideo_";
constexpr std::string_view kSurvivStartedSmiles = "surviv_started_smiles";
constexpr std::string_view kSurvivStartedSeconds = "surviv_started_seconds";

// Two to the 30th is the dearest save whose price fits in 32 bits.
constexpr int kMostDoublings = 30;
constexpr int kRewardedVideosPerRun = 2;

// An absent counter counts as 0, so the first call stores 1.
void Increment(const std::string& key) {
    Store().SetInt(key, Store().GetInt(key, 0) + 1);
}

}  // namespace

int Helper::Game::GetLevel(std::string_view game) {
    return Store().GetInt(Suffixed(game, kLevel), 1);
}

void Helper::Game::SetLevel(std::string_view game, int level) {
    Store().SetInt(Suffixed(game, kLevel), level);
}

int Helper::Game::GetScore(std::string_view game) {
    return Store().GetInt(Suffixed(game, kScore), 0);
}

void Helper::Game::SetScore(std::string_view game, int score) {
    Store().SetInt(Suffixed(game, kScore), score);
}

int Helper::Game::GetBestScore(std::string_view game) {
    return Store().GetInt(Suffixed(game, kBestScore), 0);
}

int Helper::Game::GetBestLevel(std::string_view game) {
    return Store().GetInt(Suffixed(game, kBestLevel), 1);
}

// With 500 and level 7 stored, a call with 600 and 4 raises the score to 600 and keeps level 7.
// Equal values write nothing.
void Helper::Game::SetBestScore(std::string_view game, int score, int level) {
    // Each record is compared with what is stored, not with the run.
    if (GetBestScore(game) < score) {
        Store().SetInt(Suffixed(game, kBestScore), score);
    }
    if (GetBestLevel(game) < level) {
        Store().SetInt(Suffixed(game, kBestLevel), level);
    }
}

bool Helper::Game::GetWin(std::string_view game) {
    return Store().GetInt(Suffixed(game, kWin), 0) == 1;
}

// CloseGame sets this flag and SetGameOver clears it; StartGame and RestartGame read it to decide
// between the stored run and a new one at level 1.
void Helper::Game::SetWin(std::string_view game, bool win) {
    Store().SetInt(Suffixed(game, kWin), win ? 1 : 0);
}

int Helper::Game::GetWinSeries(std::string_view game) {
    return Store().GetInt(Suffixed(game, kWinSeries), 0);
}

void Helper::Game::SetWinSeries(std::string_view game, int series) {
    Store().SetInt(Suffixed(game, kWinSeries), series);
}

void Helper::Game::AddNumberSaveLevelWithKeys(std::string_view game) {
    Increment(Prefixed(kSaveLevelWithKeys, game));
}

// SetGameOver resets the rewarded videos but not this count, so after paid saves the price returns
// to 1 only through this call.
void Helper::Game::ResetNumberSaveLevelWithKeys(std::string_view game) {
    Store().SetInt(Prefixed(kSaveLevelWithKeys, game), 0);
}

int Helper::Game::GetPriceLevelSave(std::string_view game) {
    // Play never gets near the limit, as each save costs twice the one before; it keeps a
    // damaged store from asking for a price beyond 32 bits.
    const int saves =
        std::min(Store().GetInt(Prefixed(kSaveLevelWithKeys, game), 0), kMostDoublings);
    // No saves give 1 and three give 8. The cap gives 1073741824, the largest power of two that
    // fits in 32 signed bits; powers of two are exact in float, so the cast loses nothing.
    return static_cast<int>(std::pow(2.0f, static_cast<float>(saves)));
}

void Helper::Game::AddViewRewardedVideo(std::string_view game) {
    Increment(Prefixed(kViewRewardedVideo, game));
}

void Helper::Game::ResetViewRewardedVideo(std::string_view game) {
    Store().SetInt(Prefixed(kViewRewardedVideo, game), 0);
}

// A stored 0 or 1 allows another video, and 2 does not.
bool Helper::Game::CanWatchRewardedVideo(std::string_view game) {
    return Store().GetInt(Prefixed(kViewRewardedVideo, game), 0) < kRewardedVideosPerRun;
}

int Helper::Game::SurvivGetStartedSmiles() {
    return Store().GetInt(kSurvivStartedSmiles, GameConstants::Surviv::StartedSmiles);
}

void Helper::Game::SurvivSetStartedSmiles(int startedSmiles) {
    Store().SetInt(kSurvivStartedSmiles, startedSmiles);
}

int Helper::Game::SurvivGetStartedSeconds() {
    // The configuration is asked only when nothing is stored, so a stored time holds even when
    // the configuration could not be read.
    platform::KeyValueStore& store = Store();
    return store.HasKey(kSurvivStartedSeconds) ? store.GetInt(kSurvivStartedSeconds, 0)
                                               : GetSurvivStartedSecondsFromConfig();
}

void Helper::Game::SurvivSetStartedSeconds(int seconds) {
    Store().SetInt(kSurvivStartedSeconds, seconds);
}

}  // namespace trio
