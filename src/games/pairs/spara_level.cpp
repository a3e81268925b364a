/*
 * Keeps the score and the state of one level as plain numbers, with no scene objects. The
 * constructor deals the cards and fixes the allowed errors; after that Open is called once per
 * card turned up and updates the series, the counts and the caller's score, from which Won and
 * Lost follow. The static functions hold the formulas and depend on their arguments alone, apart
 * from Deal, which draws random numbers.
 */
#include "games/pairs/spara_level.h"

#include <algorithm>
#include <cmath>

#include "core/helper.h"
#include "platform/scene/random.h"

namespace trio {
namespace {

// The last level with two extra errors, and the last with one.
constexpr std::int32_t kLastEasyLevel = 5;
constexpr std::int32_t kLastMiddleLevel = 11;

// The share of the errors left, in tens of per cent, from which the bonus is half the score, and
// below which there is none.
constexpr float kFullErrorBonus = 91;
constexpr float kNoErrorBonus = 20;

}  // namespace

// The halving drops the remainder, so a 3 by 3 field gets 4 pairs and 8 cards. startedErrors
// copies errors, which works because errors is declared, and so initialised, before it.
SparaLevel::SparaLevel(std::int32_t level, const SparaLevelConfig& config)
    : numbersSmiles(Deal(config.fieldSize.col * config.fieldSize.row / 2)),
      errors(AllowedErrors(level, config.errorLimit)),
      startedErrors(errors),
      config_(config) {}

std::int32_t SparaLevel::AllowedErrors(std::int32_t level, std::int32_t errorLimit) {
    if (level <= kLastEasyLevel) {
        return errorLimit + 2;
    }
    if (level <= kLastMiddleLevel) {
        return errorLimit + 1;
    }
    return errorLimit;
}

std::int32_t SparaLevel::LevelSeconds(std::int32_t level, std::int32_t startedSeconds) {
    if (level < 3) {
        return startedSeconds + 10;
    }
    if (level <= kLastEasyLevel) {
        return startedSeconds + 5;
    }
    return startedSeconds;
}

std::int32_t SparaLevel::GetReceivedScore(std::int32_t winSeries, std::int32_t failSeries) {
    if (failSeries == 0) {
        return winSeries < 2 ? RightPairScore : SeriesPairScore;
    }
    if (failSeries == 1) {
        return 0;
    }
    std::int32_t cost = RightPairScore;
    // One halving fewer than the series is long: the fourth mismatch in a row halves three times,
    // 100 to 50, 25 and 12. From the eighth on the cost is 0.
    for (std::int32_t n = 1; n < failSeries && cost > 0; ++n) {
        cost /= 2;
    }
    return cost;
}

std::int32_t SparaLevel::WinScore(std::int32_t score, std::int32_t spentTimePiece,
                                  std::int32_t errors, std::int32_t startedErrors) {
    score =
        Helper::Game::AddToScore(score, Helper::Game::GetBonusScoreByTime(spentTimePiece, score));
    const float left = static_cast<float>(errors) / static_cast<float>(startedErrors);
    // Rounds the share of errors left down to whole tens: 3 of 4 is 0.75 and gives 70. As r is a
    // multiple of ten, only a full 100 reaches kFullErrorBonus.
    const float r = std::floor(left * 10.0f) * 10.0f;
    if (r >= kFullErrorBonus) {
        return Helper::Game::AddToScore(score, score / 2);
    }
    if (r < kNoErrorBonus) {
        return score;
    }
    // For r = 70 this is 50 - 20 / 2 = 40 per cent, so 1000 points gain 400. The product below is
    // taken in 64 bits so that a large score does not overflow.
    const std::int64_t percent = 50 - (90 - static_cast<std::int64_t>(r)) / 2;
    return Helper::Game::AddToScore(score, std::int64_t{score} * percent / 100);
}

// Draws kinds at random and discards a kind that already has two cards: with 2 pairs, the draws 1,
// 0, 1, 1, 0 deal 1, 0, 1, 0. With no pairs the loop does not run and the deal is empty.
std::vector<std::int32_t> SparaLevel::Deal(std::int32_t pairs) {
    std::vector<std::int32_t> deal;
    std::vector<std::int32_t> dealt(static_cast<std::size_t>(std::max(pairs, 0)), 0);
    while (static_cast<std::int32_t>(deal.size()) < 2 * pairs) {
        const std::int32_t kind = platform::Random::Range(0, pairs);
        if (dealt[static_cast<std::size_t>(kind)] < 2) {
            ++dealt[static_cast<std::size_t>(kind)];
            deal.push_back(kind);
        }
    }
    return deal;
}

SparaLook SparaLevel::LookFor(std::int32_t columns) {
    switch (columns) {
        case 3:
            return {271, 320, 1, 2.5};
        case 4:
            return {215, 251, 0.75f, 4.5};
        default:
            return {173, 205, 0.5f, 5.5};
    }
}

// The card is not checked against the open one: the same card given twice would count as a match,
// so the caller must keep open cards from answering.
SparaLevel::Turn SparaLevel::Open(std::int32_t card, std::int32_t& score) {
    if (numbersOpenSmiles[0] == NoCard) {
        numbersOpenSmiles[0] = card;
        return Turn::First;
    }
    const std::int32_t first = numbersOpenSmiles[0];
    // Cleared before judging, so that the next call starts a new turn whatever the verdict.
    numbersOpenSmiles = {NoCard, NoCard};
    lastPartner_ = first;
    if (numbersSmiles.at(first) == numbersSmiles.at(card)) {
        failSeries = 0;
        ++countPair;
        ++winSeries;
        // Both series must be updated first, since the price depends on them after the turn: two
        // matches in a row earn 100 and then 150.
        score = Helper::Game::AddToScore(score, GetReceivedScore(winSeries, failSeries));
        return Turn::Match;
    }
    --errors;
    ++errorsDone;
    winSeries = 0;
    ++failSeries;
    score = Helper::Game::AddToScore(score, -std::int64_t{GetReceivedScore(winSeries, failSeries)});
    return Turn::Mismatch;
}

}  // namespace trio
