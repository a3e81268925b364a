// The scores server under load: 100,000 players on each leaderboard, 32 clients on loopback
// reporting and reading as fast as the server answers. The figures to hold on SQLite: at least
// 5,000 requests a second with a 99th percentile under 10 ms. The PostgreSQL case runs when
// EMOJI_TRIO_TEST_POSTGRES names a server (./test starts one; see scripts/throwaway_postgres.sh).

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "scores/open_store.h"
#include "scores/postgres_database.h"
#include "scores/scores_api.h"
#include "scores/sqlite_database.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the scores API in this process and measures it over real HTTP. Each benchmark first has
// OpenScoreStore make the tables, then hands RunLoad the location and a separate SQL connection,
// through which Seed writes the players. RunLoad starts the server on a free port, registers its
// clients through the API and gives each a thread running Load. The threads share a mutex-guarded
// Failures, and the figures are worked out once all have been joined.
constexpr int kSeededPlayers = 100'000;
constexpr int kClients = 32;
constexpr auto kRunTime = std::chrono::seconds(4);
// The names go unescaped into SQL literals and URL paths, so they must stay plain words. Load
// picks among them with % 3, which has to change with their number.
const char* const kBoards[] = {"sudoku", "spara", "surviv"};

// Fills the tables with one statement each, in SQL that both engines read: far faster than a
// player at a time through the API. Scores are spread over 0 … 2,000,000 by a fixed stride.
void Seed(scores::SqlDatabase& database) {
    const std::string numbers =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < " +
        std::to_string(kSeededPlayers) + ") ";
    database.Execute("INSERT INTO players (id, name, token_hash) " + numbers +
                     "SELECT i, 'Player ' || i, 'seeded-' || i FROM n");
    for (const char* board : kBoards) {
        const std::string name = std::string("'") + board + "'";
        // For i = 1 the score is 7919; for i = 253 it is 2,003,507 % 2,000,000 = 3507. The stride
        // shares no factor with 2,000,000, so no two seeded players tie on a board. The largest
        // product, 791,900,000, fits PostgreSQL's 32-bit integer; from 271,182 players on it would
        // not.
        database.Execute("INSERT INTO scores (board, player, score) " + numbers + "SELECT " + name +
                         ", i, (i * 7919) % 2000000 FROM n");
        // Counts the rows just inserted, so it has to follow them. Integer division puts 3507 in
        // band 0 and 7919 in band 1. The WHERE keeps boards of earlier rounds from being inserted
        // again.
        database.Execute(
            "INSERT INTO score_bands (board, band, players) SELECT board, score / "
            "4096, COUNT(*) FROM scores WHERE board = " +
            name + " GROUP BY board, score / 4096");
    }
}

struct Client {
    std::string id;
    std::string token;
    // Milliseconds for each request, failed ones included. Only the client's own thread appends
    // during the load, so no lock is needed.
    std::vector<double> latencies;
};

// One client's requests until `end`: reports, its own rows and the top, in a seeded mix.
// The requests that failed and, for the label, what the first of them was.
struct Failures {
    std::mutex mutex;
    int count = 0;
    std::string first;

    void Add(const httplib::Result& result) {
        std::lock_guard lock(mutex);
        if (count++ == 0) {
            first = result ? std::to_string(result->status) + " " + result->body
                           : httplib::to_string(result.error());
        }
    }
};

void Load(int port, Client& client, Clock::time_point end, Failures& failures) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    std::mt19937 random(std::hash<std::string>()(client.id));
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> score(0, 2'000'000);
    const httplib::Headers auth{{"Authorization", "Bearer " + client.token}};
    while (Clock::now() < end) {
        const char* board = kBoards[pick(random) % 3];
        // Of the ten values, 0 to 3 report a score, 4 to 7 read the client's own row, and 8 and 9
        // read the top: 40, 40 and 20 percent.
        const int kind = pick(random);
        const Clock::time_point start = Clock::now();
        const httplib::Result result = [&] {
            if (kind < 4) {
                return http.Post(std::string("/v1/leaderboards/") + board + "/scores", auth,
                                 "{\"score\": " + std::to_string(score(random)) + "}",
                                 "application/json");
            }
            if (kind < 8) {
                return http.Get(std::string("/v1/leaderboards/") + board + "/players/" + client.id);
            }
            return http.Get(std::string("/v1/leaderboards/") + board + "/top?limit=10");
        }();
        client.latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // A 404 passes as an answer, since a client may ask for its row on a board before it has
        // reported a score there.
        if (!result || (result->status != 200 && result->status != 404)) {
            failures.Add(result);
        }
    }
}

void RunLoad(benchmark::State& state, const std::string& location, scores::SqlDatabase& seed) {
    auto store = scores::OpenScoreStore(location, kClients);
    Seed(seed);
    scores::ApiSettings settings;
    // One address sends everything here, far past what one player would.
    settings.perAddress = {1e9, 1e9};
    settings.perToken = {1e9, 1e9};
    scores::ScoresApi api(*store, settings);
    httplib::Server server;
    // A keep-alive connection holds a pool thread while it is open, so with fewer threads than
    // clients some would wait in the queue. The server takes ownership of the pool.
    server.new_task_queue = [] { return new httplib::ThreadPool(2 * kClients); };
    api.Mount(server);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield();
    }

    std::vector<Client> clients(kClients);
    httplib::Client join("127.0.0.1", port);
    for (int i = 0; i < kClients; ++i) {
        const auto reply = join.Post(
            "/v1/players", "{\"name\": \"Bench " + std::to_string(i) + "\"}", "application/json");
        const auto body = nlohmann::json::parse(reply->body);
        clients[i].id = body["id"];
        clients[i].token = body["token"];
    }

    Failures failures;
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const Clock::time_point end = start + kRunTime;
        std::vector<std::thread> threads;
        for (Client& client : clients) {
            threads.emplace_back([&, port] { Load(port, client, end, failures); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        // Taken after the joins, because a request begun before the deadline may end after it.
        // This keeps the last iteration's time while latencies add up over all of them, so the
        // rate relies on Iterations(1).
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    server.stop();
    listener.join();

    std::vector<double> latencies;
    for (const Client& client : clients) {
        latencies.insert(latencies.end(), client.latencies.begin(), client.latencies.end());
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double share) {
        // Needs the sorted list and rounds the rank down: of 1000 latencies, 0.99 * 999 = 989.01
        // picks index 989. The empty case also keeps size() - 1 from wrapping round.
        return latencies.empty()
                   ? 0.0
                   : latencies[static_cast<std::size_t>(share * (latencies.size() - 1))];
    };
    state.counters["requests_per_s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["failures"] = failures.count;
    if (failures.count > 0) {
        state.SetLabel("first failure: " + failures.first);
    }
}

void BM_ScoresServerLoadSqlite(benchmark::State& state) {
    bench_support::TempFolder folder;
    const std::string path = (folder.path / "scores.db").string();
    {
        // The tables first, then the players, through a connection of the bench's own.
        scores::OpenScoreStore(path, 1);
    }
    scores::SqliteDatabase seed(path);
    RunLoad(state, path, seed);
}
BENCHMARK(BM_ScoresServerLoadSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ScoresServerLoadPostgres(benchmark::State& state) {
    const char* server = std::getenv("EMOJI_TRIO_TEST_POSTGRES");
    if (!server || !*server) {
        state.SkipWithError("no PostgreSQL server: set EMOJI_TRIO_TEST_POSTGRES");
        for (auto _ : state) {
        }
        return;
    }
    const std::string base = server;
    const std::string database = "scores_bench_" + std::to_string(std::random_device()());
    scores::PostgresDatabase(base).Execute("CREATE DATABASE " + database);
    const auto query = base.find('?');
    const std::string location =
        "postgresql:///" + database + (query == std::string::npos ? "" : base.substr(query));
    {
        scores::OpenScoreStore(location, 1);
        scores::PostgresDatabase seed(location);
        RunLoad(state, location, seed);
    }
    // Sent through the base address, as PostgreSQL will not drop the database a session is
    // connected to. FORCE ends other sessions still open on it, which would otherwise make the
    // drop fail.
    scores::PostgresDatabase(base).Execute("DROP DATABASE " + database + " WITH (FORCE)");
}
BENCHMARK(BM_ScoresServerLoadPostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
