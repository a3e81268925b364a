#include "scores/score_store.h"

#include <sys/random.h>

#include <limits>

namespace scores {
namespace {

// The schema both engines read alike: 64-bit integers, texts, one upsert form.
constexpr std::string_view kCreatePlayers =
    "CREATE TABLE IF NOT EXISTS players ("
    "id BIGINT PRIMARY KEY, "
    "name TEXT NOT NULL, "
    "token_hash TEXT NOT NULL UNIQUE)";
constexpr std::string_view kCreateScores =
    "CREATE TABLE IF NOT EXISTS scores ("
    "board TEXT NOT NULL, "
    "player BIGINT NOT NULL REFERENCES players (id), "
    "score BIGINT NOT NULL, "
    "PRIMARY KEY (board, player))";
constexpr std::string_view kCreateRankIndex =
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score)";
// How many rows of each board have a score in each band of kBandWidth points: a rank is the
// players of the bands above plus the few rows above in the player's own band, rather than a
// count over every higher row.
constexpr std::string_view kCreateBands =
    "CREATE TABLE IF NOT EXISTS score_bands ("
    "board TEXT NOT NULL, "
    "band BIGINT NOT NULL, "
    "players BIGINT NOT NULL, "
    "PRIMARY KEY (board, band))";
constexpr std::int64_t kBandWidth = 4096;

constexpr std::string_view kInsertPlayer =
    "INSERT INTO players (id, name, token_hash) VALUES ($1, $2, $3) "
    "ON CONFLICT DO NOTHING RETURNING id";
constexpr std::string_view kSelectByToken =
    "SELECT id, token_hash FROM players WHERE token_hash = $1";
constexpr std::string_view kSelectName = "SELECT name FROM players WHERE id = $1";
// Reads the player's score and holds its row until the transaction ends.
constexpr std::string_view kLockScore =
    "UPDATE scores SET score = score WHERE board = $1 AND player = $2 RETURNING score";
constexpr std::string_view kRaiseScore =
    "UPDATE scores SET score = $3 WHERE board = $1 AND player = $2";
constexpr std::string_view kInsertScore =
    "INSERT INTO scores (board, player, score) VALUES ($1, $2, $3) "
    "ON CONFLICT DO NOTHING RETURNING score";
constexpr std::string_view kLeaveBand =
    "UPDATE score_bands SET players = players - 1 WHERE board = $1 AND band = $2";
constexpr std::string_view kJoinBand =
    "INSERT INTO score_bands (board, band, players) VALUES ($1, $2, 1) "
    "ON CONFLICT (board, band) DO UPDATE SET players = score_bands.players + 1";
constexpr std::string_view kCountBandsAbove =
    "SELECT CAST(COALESCE(SUM(players), 0) AS BIGINT) FROM score_bands "
    "WHERE board = $1 AND band > $2";
constexpr std::string_view kCountHigherInBand =
    "SELECT COUNT(*) FROM scores WHERE board = $1 AND score > $2 AND score < $3";
constexpr std::string_view kSelectRow =
    "SELECT s.score, p.name FROM scores s JOIN players p ON p.id = s.player "
    "WHERE s.board = $1 AND s.player = $2";
constexpr std::string_view kSelectTop =
    "SELECT s.player, p.name, s.score FROM scores s JOIN players p ON p.id = s.player "
    "WHERE s.board = $1 ORDER BY s.score DESC, s.player LIMIT $2";

// Ids are drawn rather than counted, so that no engine's own sequence is needed and an id tells
// nothing of how many players there are.
std::int64_t RandomId() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        throw SqlError("the system gives no random numbers for a player's id");
    }
    return static_cast<std::int64_t>(bits & std::numeric_limits<std::int64_t>::max()) | 1;
}

// A transaction that rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(SqlDatabase& database) : database_(database) {
        database_.Execute("BEGIN");
    }
    ~Transaction() {
        if (!committed_) {
            try {
                database_.Execute("ROLLBACK");
            } catch (const SqlError&) {
                // The connection has failed already; the engine drops the transaction with it.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        database_.Execute("COMMIT");
        committed_ = true;
    }

  private:
    SqlDatabase& database_;
    bool committed_ = false;
};

}  // namespace

// One connection taken from the idle ones for the length of a call.
class ScoreStore::Lease {
  public:
    explicit Lease(ScoreStore& store) : store_(store) {
        std::unique_lock lock(store_.mutex_);
        store_.released_.wait(lock, [this] { return !store_.idle_.empty(); });
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
    }
    ~Lease() {
        {
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(connection_));
        }
        store_.released_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    SqlDatabase& operator*() const { return *connection_; }
    SqlDatabase* operator->() const { return connection_.get(); }

  private:
    ScoreStore& store_;
    std::unique_ptr<SqlDatabase> connection_;
};

ScoreStore::ScoreStore(std::vector<std::unique_ptr<SqlDatabase>> connections)
    : idle_(std::move(connections)) {
    if (idle_.empty()) {
        throw SqlError("the scores need at least one database connection");
    }
    SqlDatabase& database = *idle_.front();
    database.Execute(kCreatePlayers);
    database.Execute(kCreateScores);
    database.Execute(kCreateRankIndex);
    database.Execute(kCreateBands);
}

std::int64_t ScoreStore::AddPlayer(std::string_view name, std::string_view tokenHash) {
    Lease database(*this);
    // A drawn id that is taken already is drawn again; twice in a row means something else.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto rows =
            database->Query(kInsertPlayer, {RandomId(), std::string(name), std::string(tokenHash)});
        if (!rows.empty()) {
            return Integer(rows.front().front());
        }
    }
    throw SqlError("cannot add a player: its id or token is taken");
}

std::optional<ScoreStore::TokenOwner> ScoreStore::PlayerByTokenHash(std::string_view tokenHash) {
    Lease database(*this);
    const auto rows = database->Query(kSelectByToken, {std::string(tokenHash)});
    if (rows.empty()) {
        return std::nullopt;
    }
    return TokenOwner{Integer(rows[0][0]), Text(rows[0][1])};
}

std::optional<std::string> ScoreStore::PlayerName(std::int64_t player) {
    Lease database(*this);
    const auto rows = database->Query(kSelectName, {player});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Text(rows[0][0]);
}

Standing ScoreStore::Report(std::string_view board, std::int64_t player, std::int64_t score) {
    {
        Lease database(*this);
        // An engine that takes one writer at a time gets them in turn here rather than each
        // waiting on its lock.
        std::unique_lock writing(writeMutex_, std::defer_lock);
        if (database->OneWriterAtATime()) {
            writing.lock();
        }
        // A row that another server makes between the two statements is taken on a second try.
        for (int attempt = 0;; ++attempt) {
            Transaction transaction(*database);
            const std::string name(board);
            const auto held = database->Query(kLockScore, {name, player});
            if (!held.empty()) {
                const std::int64_t best = Integer(held[0][0]);
                if (score > best) {
                    database->Query(kRaiseScore, {name, player, score});
                    database->Query(kLeaveBand, {name, best / kBandWidth});
                    database->Query(kJoinBand, {name, score / kBandWidth});
                }
            } else if (!database->Query(kInsertScore, {name, player, score}).empty()) {
                database->Query(kJoinBand, {name, score / kBandWidth});
            } else if (attempt == 0) {
                continue;
            }
            transaction.Commit();
            break;
        }
    }
    auto standing = Find(board, player);
    if (!standing) {
        throw SqlError("the reported score of player " + std::to_string(player) + " is not kept");
    }
    return *standing;
}

std::vector<Standing> ScoreStore::Top(std::string_view board, std::int64_t limit) {
    Lease database(*this);
    std::vector<Standing> standings;
    for (const SqlRow& row : database->Query(kSelectTop, {std::string(board), limit})) {
        const std::int64_t score = Integer(row[2]);
        // Rows come best first: a row shares the rank of the row above when their scores tie.
        const std::int64_t rank = !standings.empty() && standings.back().score == score
                                      ? standings.back().rank
                                      : static_cast<std::int64_t>(standings.size()) + 1;
        standings.push_back({rank, Integer(row[0]), Text(row[1]), score});
    }
    return standings;
}

std::optional<Standing> ScoreStore::Find(std::string_view board, std::int64_t player) {
    Lease database(*this);
    const std::string name(board);
    const auto row = database->Query(kSelectRow, {name, player});
    if (row.empty()) {
        return std::nullopt;
    }
    const std::int64_t score = Integer(row[0][0]);
    const std::int64_t band = score / kBandWidth;
    const auto above = database->Query(kCountBandsAbove, {name, band});
    const auto within = database->Query(kCountHigherInBand, {name, score, (band + 1) * kBandWidth});
    return Standing{1 + Integer(above[0][0]) + Integer(within[0][0]), player, Text(row[0][1]),
                    score};
}

}  // namespace scores
