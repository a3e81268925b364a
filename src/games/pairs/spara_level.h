#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/level_config.h"

namespace trio {

// How a board of a given number of columns is laid out: its cells in reference units, the size
// of its emoji and how long all cards are shown face up before the level begins.
struct SparaLook {
    float cellWidth;
    float cellHeight;
    float emojiScale;
    double faceUpSeconds;
};

// The rules of one level of pairs, without its pictures: the deal, the errors allowed, the cards
// turned up in the current turn, the pairs found and the series of right and wrong pairs that
// the score of each turn depends on. The running score belongs to the caller, who hands it to
// every turn.
//
// Every kind number 0 to pairs - 1 lies on exactly two cards; with an odd number of places one
// stays empty. The configuration keeps boards between one pair and fifteen, so every kind has an
// emoji. The deal draws from platform::Random, so a seeded run deals the same board.
class SparaLevel {
  public:
    // What turning up one card did.
    enum class Turn { First, Match, Mismatch };

    static constexpr std::int32_t RightPairScore = 100;
    // After a match, every further match in a row.
    static constexpr std::int32_t SeriesPairScore = 150;
    static constexpr std::int32_t NoCard = -1;

    // Deals the board of `config` for `level`.
    SparaLevel(std::int32_t level, const SparaLevelConfig& config);

    // The configured wrong pairs of a level with the early levels' extra ones: two more up to
    // level 5, one more from 6 to 11.
    static std::int32_t AllowedErrors(std::int32_t level, std::int32_t errorLimit);
    // The level's seconds on the bar: ten more up to level 2, five more from 3 to 5.
    static std::int32_t LevelSeconds(std::int32_t level, std::int32_t startedSeconds);
    // What a turn earns (a match) or costs (a mismatch), from the series after the turn: 100 for
    // a first match and 150 for each further one in a row; nothing for the first mismatch after
    // a match, then 100 halved once more for each further mismatch in a row (50, 25, 12, ..., 0).
    static std::int32_t GetReceivedScore(std::int32_t winSeries, std::int32_t failSeries);
    // `score` with both bonuses of a won level: first the time bonus, then a share of the whole
    // for the errors left, from 15 % with a fifth of them left to 50 % with all of them.
    static std::int32_t WinScore(std::int32_t score, std::int32_t spentTimePiece,
                                 std::int32_t errors, std::int32_t startedErrors);
    // Each kind number below `pairs` twice, in random order.
    static std::vector<std::int32_t> Deal(std::int32_t pairs);
    static SparaLook LookFor(std::int32_t columns);

    // Turns up `card`, which must be face down and not the card already open in this turn. The
    // second card of a turn is judged against the first, and `score` moves by what the pair
    // earns or costs.
    Turn Open(std::int32_t card, std::int32_t& score);

    bool Won() const { return countPair == pairs(); }
    bool Lost() const { return errors == 0; }

    std::int32_t pairs() const { return static_cast<std::int32_t>(numbersSmiles.size() / 2); }
    const SparaLevelConfig& config() const { return config_; }
    // The other card of the pair judged last.
    std::int32_t lastPartner() const { return lastPartner_; }

    // The kind number of each card, in card order.
    std::vector<std::int32_t> numbersSmiles;
    std::int32_t errors = 0;
    std::int32_t startedErrors = 0;
    std::int32_t errorsDone = 0;
    std::int32_t countPair = 0;
    std::int32_t winSeries = 0;
    std::int32_t failSeries = 0;
    // The cards open in the current turn, NoCard for none.
    std::array<std::int32_t, 2> numbersOpenSmiles{NoCard, NoCard};

  private:
    SparaLevelConfig config_;
    std::int32_t lastPartner_ = NoCard;
};

}  // namespace trio
