/*
 * Tests the scores API over HTTP: a ScoresServer listens on a loopback port and an httplib client
 * sends it requests. Each reply is reduced to a status and parsed JSON, so the cases compare
 * values and not text. A test joins a player first, because reporting a score needs the token from
 * that reply. Most of the behaviour is checked on each engine through EngineStore, while the rate
 * limits use a store in memory and very small budgets. Some checks read the server's store
 * directly, to see what was really written.
 */
#include "scores/scores_api.h"

#include <gtest/gtest.h>

#include "scores/scores_server_fixture.h"
#include "scores/test_stores.h"

namespace scores {
namespace {

using nlohmann::json;

class ScoresApiTest : public ::testing::Test {
  protected:
    // Settings and store have to be chosen here, since the server is already listening once its
    // constructor returns. A subclass passes its own through this constructor.
    explicit ScoresApiTest(ApiSettings settings = {},
                           std::unique_ptr<ScoreStore> store = OpenScoreStore(":memory:"))
        : server(std::move(settings), std::move(store)) {}

    struct Reply {
        int status = 0;
        json body;
    };

    // A request that got no response becomes status -1 with a null body, so the test fails on its
    // status check and does not dereference an empty result. Parsing is told not to throw: a body
    // that is not JSON becomes a discarded value.
    static Reply Of(const httplib::Result& result) {
        if (!result) {
            return {-1, {}};
        }
        return {result->status, json::parse(result->body, nullptr, false)};
    }
    // An empty token sends no Authorization header at all, which is how the case without a token
    // is made.
    Reply Post(const std::string& path, const std::string& body, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) {
            headers.emplace("Authorization", "Bearer " + token);
        }
        return Of(client.Post(path, headers, body, "application/json"));
    }
    Reply Get(const std::string& path) { return Of(client.Get(path)); }

    // A new player's id and token.
    std::pair<std::string, std::string> Join(const std::string& name) {
        // EXPECT is used because ASSERT cannot return from a function with a result. After a
        // refusal the missing keys give empty strings, and the caller goes on with those.
        const Reply reply = Post("/v1/players", json{{"name", name}}.dump());
        EXPECT_EQ(reply.status, 201) << reply.body;
        return {reply.body.value("id", ""), reply.body.value("token", "")};
    }

    // Must stay above client, whose initializer reads the port the server was given.
    testing_support::ScoresServer server;
    httplib::Client client{"127.0.0.1", server.port()};
};

// The engine's store, made before the server that serves it.
struct EngineStore {
    explicit EngineStore(const std::string& kind) : database(kind) {}

    // A store in memory stands in while the engine has no server: the case is then skipped.
    std::unique_ptr<ScoreStore> Store() {
        // The server is built in the fixture's constructor, before SetUp can skip the case, and it
        // dereferences its store, so a null from Take must not reach it.
        auto store = database.Take();
        return store ? std::move(store) : OpenScoreStore(":memory:");
    }

    testing_support::TestStore database;
};

// The same API on each engine.
class ScoresApiOnEngine : public ::testing::WithParamInterface<std::string>,
                          public EngineStore,
                          public ScoresApiTest {
  protected:
    // Bases are built in the order the class lists them, so EngineStore is ready when Store() is
    // called. They are destroyed in reverse: the server stops and frees its store before TestStore
    // drops the database.
    ScoresApiOnEngine() : EngineStore(GetParam()), ScoresApiTest({}, Store()) {}
    void SetUp() override { SKIP_WITHOUT_STORE(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Engines, ScoresApiOnEngine,
                         ::testing::ValuesIn(testing_support::kStoreKinds),
                         [](const auto& info) { return info.param; });

TEST_P(ScoresApiOnEngine, APlayerJoinsReportsAndFindsItsRowAndTheTop) {
    EXPECT_EQ(Get("/v1/health").status, 200);
    const auto [ann, annToken] = Join("Ann");
    const auto [bob, bobToken] = Join("Bob");
    EXPECT_EQ(annToken.size(), 64u);
    EXPECT_NE(ann, bob);

    Reply reply = Post("/v1/leaderboards/spara/scores", R"({"score": 1200})", annToken);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, (json{{"score", 1200}, {"rank", 1}}));
    // A lower score leaves the best in place.
    reply = Post("/v1/leaderboards/spara/scores", R"({"score": 300})", annToken);
    EXPECT_EQ(reply.body, (json{{"score", 1200}, {"rank", 1}}));
    reply = Post("/v1/leaderboards/spara/scores", R"({"score": 5400})", bobToken);
    // 5400 beats Ann's 1200, so Bob enters at rank 1 and Ann's row is read back below as rank 2.
    EXPECT_EQ(reply.body, (json{{"score", 5400}, {"rank", 1}}));

    reply = Get("/v1/leaderboards/spara/top?limit=5");
    EXPECT_EQ(reply.status, 200);
    // Ids are strings in the replies, so the expected rows put them inside quotes.
    EXPECT_EQ(reply.body["rows"],
              json::parse(R"([{"rank": 1, "player": ")" + bob +
                          R"(", "name": "Bob", "score": 5400}, {"rank": 2, "player": ")" + ann +
                          R"(", "name": "Ann", "score": 1200}])"));
    reply = Get("/v1/leaderboards/spara/players/" + ann);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, (json{{"rank", 2}, {"score", 1200}, {"name", "Ann"}}));
    // No token is ever handed out again, or kept as it was given.
    EXPECT_EQ(reply.body.dump().find(annToken), std::string::npos);
    // The store finds players by token hash, so a match for the raw token would mean it had been
    // stored as it was given.
    EXPECT_FALSE(server.store().PlayerByTokenHash(annToken));
}

// All the cases share one server and one player, Ann, who has a valid token but no score. That is
// why asking for her row is a 404, and why the board must still be empty at the end.
TEST_P(ScoresApiOnEngine, EveryRefusalHasItsStatusAndAJsonError) {
    const auto [ann, token] = Join("Ann");
    struct Case {
        // Printed when a check fails, to tell which row of the table it was.
        const char* what;
        // Called only in the loop below. The lambdas capture the token and the id by reference, so
        // both must outlive the table.
        std::function<Reply()> request;
        int status;
    };
    const std::vector<Case> cases = {
        {"not JSON", [&] { return Post("/v1/players", "{name"); }, 400},
        {"no name", [&] { return Post("/v1/players", R"({"nom": "Ann"})"); }, 400},
        {"a name too long",
         [&] {
             // One letter more than the 32 a name may have.
             return Post("/v1/players", json{{"name", std::string(33, 'a')}}.dump());
         },
         400},
        {"a name not UTF-8", [&] { return Post("/v1/players", "{\"name\": \"\\udc00\"}"); }, 400},
        {"a score below 0",
         [&] { return Post("/v1/leaderboards/spara/scores", R"({"score": -1})", token); }, 400},
        {"a score past 2^31-1",
         [&] { return Post("/v1/leaderboards/spara/scores", R"({"score": 2147483648})", token); },
         400},
        {"a score past 2^64",
         [&] {
             // The largest unsigned 64-bit value, which would turn into -1 if it were read as a
             // signed one. It has to be refused either way.
             return Post("/v1/leaderboards/spara/scores", R"({"score": 18446744073709551615})",
                         token);
         },
         400},
        {"a fractional score",
         [&] { return Post("/v1/leaderboards/spara/scores", R"({"score": 1.5})", token); }, 400},
        {"a score as text",
         [&] { return Post("/v1/leaderboards/spara/scores", R"({"score": "10"})", token); }, 400},
        {"a limit of 0", [&] { return Get("/v1/leaderboards/spara/top?limit=0"); }, 400},
        {"a limit of 101", [&] { return Get("/v1/leaderboards/spara/top?limit=101"); }, 400},
        {"a limit not a number", [&] { return Get("/v1/leaderboards/spara/top?limit=ten"); }, 400},
        {"no token", [&] { return Post("/v1/leaderboards/spara/scores", R"({"score": 1})"); }, 401},
        {"a wrong token",
         [&] {
             return Post("/v1/leaderboards/spara/scores", R"({"score": 1})", std::string(64, '0'));
         },
         401},
        {"an unknown board to report",
         [&] { return Post("/v1/leaderboards/chess/scores", R"({"score": 1})", token); }, 404},
        {"an unknown board's top", [&] { return Get("/v1/leaderboards/chess/top"); }, 404},
        {"a player without a score", [&] { return Get("/v1/leaderboards/spara/players/" + ann); },
         404},
        {"an unknown player", [&] { return Get("/v1/leaderboards/spara/players/12345"); }, 404},
        {"a player id not a number", [&] { return Get("/v1/leaderboards/spara/players/ann"); },
         404},
        {"an unknown path", [&] { return Get("/v1/scores"); }, 404},
        {"reading the reports", [&] { return Get("/v1/leaderboards/spara/scores"); }, 405},
        {"posting to the top", [&] { return Post("/v1/leaderboards/spara/top", "{}"); }, 405},
        {"deleting a player", [&] { return Of(client.Delete("/v1/players")); }, 405},
        {"a body over 4 KiB",
         [&] {
             // A name this long is refused for its length as well, so 413 in place of 400 shows
             // that the size of the body is judged first.
             return Post("/v1/players", json{{"name", std::string(5000, 'a')}}.dump());
         },
         413},
    };
    for (const Case& c : cases) {
        const Reply reply = c.request();
        EXPECT_EQ(reply.status, c.status) << c.what;
        // The check for an object comes first, because looking up a key in a body of another type
        // would throw.
        EXPECT_TRUE(reply.body.is_object() && reply.body["error"].is_string())
            << c.what << ": " << reply.body;
    }
    // Nothing refused reached the board.
    EXPECT_TRUE(Get("/v1/leaderboards/spara/top").body["rows"].empty());
}

// The budgets are small enough to run out within one test, and at 0.001 a second a spent request
// takes 1000 seconds to come back, so no refill disturbs the counts.
class RateLimitedApiTest : public ScoresApiTest {
  protected:
    RateLimitedApiTest() : ScoresApiTest(Settings()) {}

    // Static, because it is called for the base constructor's argument, before this class's own
    // part exists.
    static ApiSettings Settings() {
        ApiSettings settings;
        settings.perToken = {.perSecond = 0.001, .burst = 2};
        settings.perAddress = {.perSecond = 0.001, .burst = 8};
        return settings;
    }
};

TEST_F(RateLimitedApiTest, ATokenAndThenAnAddressThatAskTooOftenAreRefusedWith429) {
    const auto [ann, token] = Join("Ann");
    EXPECT_EQ(Post("/v1/leaderboards/sudoku/scores", R"({"score": 1})", token).status, 200);
    EXPECT_EQ(Post("/v1/leaderboards/sudoku/scores", R"({"score": 2})", token).status, 200);
    // Two reports have spent the token's burst of 2. This is only the fourth request from the
    // address, so the refusal is the token's.
    const Reply limited = Post("/v1/leaderboards/sudoku/scores", R"({"score": 3})", token);
    EXPECT_EQ(limited.status, 429);
    EXPECT_TRUE(limited.body["error"].is_string());
    // The refused 3 was not stored, so the best is still 2. The API gives the id as text and the
    // store takes a number.
    EXPECT_EQ(server.store().Find("sudoku", std::stoll(ann))->score, 2);
    // The address has made 4 requests of its 8.
    for (int i = 0; i < 4; ++i) {
        // The join and three reports, the refused one included, made the first 4. These are
        // requests 5 to 8, and the ninth is refused, so health checks count against the address
        // too.
        EXPECT_EQ(Get("/v1/health").status, 200);
    }
    EXPECT_EQ(Get("/v1/health").status, 429);
}

}  // namespace
}  // namespace scores
