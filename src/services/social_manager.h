#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace platform {
class GamesServices;
class KeyValueStore;
}  // namespace platform

namespace trio {

// Keeps each game's leaderboard and its local best score in step. It signs the player in when
// it starts; then, every frame while signed in, each game fetches its leaderboard score once,
// adopts it when it beats the local best (after a reinstall, say), and from then on reports the
// local best whenever it rises above the last value the leaderboard knows (the local bests are
// read from the store again only once it has changed). At most one request
// per game is out at a time. A fetch or report that fails is tried again after a delay that
// doubles with each failure in a row; a player with no score on a leaderboard has a known
// score of 0 there.
class SocialManager : public platform::Behaviour {
  public:
    static inline SocialManager* I = nullptr;

    void UpdateSudokuScore();
    void UpdateSurvivScore();
    void UpdateSparaScore();

    // The game's score as last known on its leaderboard; -1 until fetched.
    std::int64_t ScoreOf(std::string_view game) const;

    std::int64_t sparaScore = -1;
    std::int64_t sudokuScore = -1;
    std::int64_t survivScore = -1;
    bool isSparaLoading = false;
    bool isSudokuLoading = false;
    bool isSurvivLoading = false;

    // The first wait after a failed request, and the longest, in seconds of game time.
    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 300;

  protected:
    void Wake() override { I = this; }
    void Start() override;
    void Frame() override;
    void OnDestroyed() override;

  private:
    // When a game may ask its leaderboard again after failures in a row.
    struct Retry {
        double at = 0;
        int failures = 0;
    };
    // One game's part: its name, its tag in the log, its fields.
    struct Board {
        std::string_view game;
        std::string_view tag;
        std::int64_t& score;
        bool& loading;
        Retry& retry;
        int& best;
    };
    // The local best scores as read from the store, and the store and its count of changes then.
    struct Bests {
        const platform::KeyValueStore* store = nullptr;
        std::uint64_t changes = 0;
        int sudoku = 0;
        int surviv = 0;
        int spara = 0;
    };

    void UpdateScore(const Board& board);
    void Fetch(const Board& board, platform::GamesServices& services);
    void Report(const Board& board, platform::GamesServices& services);
    static void Failed(Retry& retry);
    // Reads the local bests again when the store in use is another or has changed since.
    void ReadBests();

    Board BoardOf(std::string_view game);
    Board SudokuBoard() {
        return {"sudoku", "SUDOKU", sudokuScore, isSudokuLoading, sudokuRetry_, bests_.sudoku};
    }
    Board SurvivBoard() {
        return {"surviv", "SURVIV", survivScore, isSurvivLoading, survivRetry_, bests_.surviv};
    }
    Board SparaBoard() {
        return {"spara", "SPARA", sparaScore, isSparaLoading, sparaRetry_, bests_.spara};
    }

    Retry sudokuRetry_;
    Retry survivRetry_;
    Retry sparaRetry_;
    Bests bests_;
    // Callbacks that arrive after the manager is gone find this expired and do nothing.
    std::shared_ptr<SocialManager*> alive_ = std::make_shared<SocialManager*>(this);
};

}  // namespace trio
