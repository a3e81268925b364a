#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scores/rate_limiter.h"
#include "scores/score_store.h"
#include "scores/scores_protocol.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace scores {

struct ApiSettings {
    // The leaderboards the server keeps; a request for any other is answered 404.
    std::vector<std::string> boards{std::begin(kDefaultBoards), std::end(kDefaultBoards)};
    RateLimit perAddress{200, 400};
    RateLimit perToken{5, 20};
    // Where a failure of the storage is told; tokens never reach it.
    std::function<void(std::string_view)> log;
};

// The scores' HTTP API on a cpp-httplib server, as JSON:
//   POST /v1/players {"name"}                       201 {"id", "token"}
//   POST /v1/leaderboards/B/scores {"score"}        200 {"score": best, "rank"}  (Bearer token)
//   GET  /v1/leaderboards/B/top?limit=N             200 {"rows": [{"rank", "player", "name",
//                                                        "score"}, …]}
//   GET  /v1/leaderboards/B/players/ID              200 {"rank", "score", "name"}
//   GET  /v1/health                                 200
// Errors are {"error": "…"}: 400 malformed, 401 no or wrong token, 404 unknown board or player,
// 405 wrong method, 413 body over kMaxBodyBytes, 429 rate limited, 500 storage failed.
class ScoresApi {
  public:
    ScoresApi(ScoreStore& store, ApiSettings settings);

    // Routes the server's requests here; the API must outlive the server's listening.
    void Mount(httplib::Server& server);

  private:
    void AddPlayer(const httplib::Request& request, httplib::Response& response);
    void ReportScore(const httplib::Request& request, httplib::Response& response);
    void Top(const httplib::Request& request, httplib::Response& response);
    void PlayerRow(const httplib::Request& request, httplib::Response& response);
    bool IsBoard(std::string_view board) const;

    ScoreStore& store_;
    ApiSettings settings_;
    RateLimiter addresses_;
    RateLimiter tokens_;
};

}  // namespace scores
